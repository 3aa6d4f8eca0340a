package c

import "example.com/instances/gen"

func Use() func(c1 int, c2 string) error {
	b := gen.Box[func(c1 int, c2 string) error]{}
	return gen.Do(b.Get())
}
