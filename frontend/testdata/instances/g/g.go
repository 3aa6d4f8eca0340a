package g

import "example.com/instances/gen"

func Use() func(g1 int, g2 string) error {
	b := gen.Box[func(g1 int, g2 string) error]{}
	return gen.Do(b.Get())
}
