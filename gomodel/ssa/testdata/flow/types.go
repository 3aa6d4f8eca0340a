package flow

import "fmt"

type stringer interface{ String() string }

// pair is declared here; its methods live in methods.go.
type pair struct{ left, right int }

// Number is the constraint of the generic helpers.
type Number interface{ ~int | ~float64 }

// Sum adds the elements of any numeric slice.
func Sum[T Number](xs []T) T {
	var s T
	for _, x := range xs {
		s += x
	}
	return s
}

// Box holds one value of any type.
type Box[T any] struct{ v T }

// Get returns the boxed value.
func (b *Box[T]) Get() T { return b.v }

func instances() string {
	ints := Sum([]int{1, 2})
	floats := Sum([]float64{1.5})
	b := &Box[string]{v: "x"}
	return fmt.Sprint(ints, floats, b.Get())
}

const limit = 10

var counter = limit * 2
