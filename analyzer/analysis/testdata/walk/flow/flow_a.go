// Package flow is walked in SSA form by the tests of the rule framework.
package flow

// Sum is declared here on a type that flow_b.go declares.
func (c Counter) Sum(step int) int {
	if step > 0 {
		return c.n + step
	}
	return c.n
}

func later(xs []int) func() int {
	total := 0
	f := func() int { return total * 2 }
	for _, x := range xs {
		total += x
	}
	return f
}

func fails() int { return 7 }

func last() {}
