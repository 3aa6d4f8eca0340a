// Package p has a test file of its own, so that it is loaded twice: as p
// and as its test variant, whose test file adds a method to T.
package p

type T struct{ n int }

func (t T) A() int { return t.n + 1 }

func Use() int {
	var t T
	return t.A()
}
