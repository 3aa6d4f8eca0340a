package testpath

func keep(a int, b string) int { // want V8022:3
	x := a
	return x
}
