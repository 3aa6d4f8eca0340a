package levels

func sum1(a1, a2 int) int { return a1 * a1 }

// a1 is used twice and looks like a2: a2 was probably meant once.
func sum2(a1, a2 int) int { // want V8022:2 `The "a2" parameter is not used inside the function\.`
	p := a1 * a1
	return p
}
