// Package broken does not type-check: the model must still hold what
// go/types made of it.
package broken

import "fmt"

type Loop struct{ next Loop }

type A = *A

type I interface{ I }

type Bad [undefinedLen]int

var x = undefined + 1

var y int = "text"

func f() (int, string) { return 1 }

func g(s []string) {
	for _, v := range s {
		v.Missing()
	}
	var m map[Unknown]int
	_ = m
	fmt.Println(x, y, h)
	_ = 1 << 1000
}

type Generic[T interface{ ~int | string }] struct{ v T }

var _ Generic[float64]

type Method struct{}

func (Method) M()  {}
func (*Method) M() {}
