package f

import "example.com/instances/gen"

func Use() func(f1 int, f2 string) error {
	b := gen.Box[func(f1 int, f2 string) error]{}
	return gen.Do(b.Get())
}
