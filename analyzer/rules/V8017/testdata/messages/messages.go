package messages

func twice(x int) (a, b int) {
	if x > 0 { // want V8017:2 "The conditions of two adjacent 'if' statements are equivalent\. Check lines: 4, 7\." @+3
		a++
	}
	if x > 0 {
		b++
	}
	return
}
