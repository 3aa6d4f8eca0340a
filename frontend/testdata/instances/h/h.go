package h

import "example.com/instances/gen"

func Use() func(h1 int, h2 string) error {
	b := gen.Box[func(h1 int, h2 string) error]{}
	return gen.Do(b.Get())
}
