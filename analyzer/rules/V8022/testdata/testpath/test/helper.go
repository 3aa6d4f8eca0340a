package test

// A file under a directory named test is not examined.
func keep(a int, b string) int {
	x := a
	return x
}
