package e

import "example.com/instances/gen"

func Use() func(e1 int, e2 string) error {
	b := gen.Box[func(e1 int, e2 string) error]{}
	return gen.Do(b.Get())
}
