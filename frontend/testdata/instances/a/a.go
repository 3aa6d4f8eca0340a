package a

import "example.com/instances/gen"

func Use() func(a1 int, a2 string) error {
	b := gen.Box[func(a1 int, a2 string) error]{}
	return gen.Do(b.Get())
}
