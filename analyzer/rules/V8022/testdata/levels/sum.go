package levels

// A single return without a call is a stub.
func sum(a, b int) int { return a }

func sumTwo(a, b int) int { // want V8022:3 `The "b" parameter is not used inside the function\.`
	s := a
	return s
}
