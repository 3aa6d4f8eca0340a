package d

import "example.com/instances/gen"

func Use() func(d1 int, d2 string) error {
	b := gen.Box[func(d1 int, d2 string) error]{}
	return gen.Do(b.Get())
}
