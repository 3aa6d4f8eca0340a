package stubs

import "fmt"

func f(x int) error { return nil }

func errorf(a int, b string) error { return fmt.Errorf("bad %d", a) }

func literal(a int, b string) []int { return []int{a} } // want V8022:3 `The "b" parameter is not used inside the function\.`

func twice(a int) int { return a * 2 }

// A return of any other call is not a stub.
func call(a int, b float64) int { return twice(a) } // want V8022:3 `The "b" parameter .*`
