package messages

func twice(x int) (a, b int) {
	if x > 0 { // want V8017
		a++
	}
	if x > 0 {
		b++
	}
	return
}
