package b

import "example.com/instances/gen"

func Use() func(b1 int, b2 string) error {
	b := gen.Box[func(b1 int, b2 string) error]{}
	return gen.Do(b.Get())
}
