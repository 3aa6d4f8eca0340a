package fragments

// Statements that differ in a literal only have one concrete form.
func literal() int {
	x := 0

	x = 1
	x = 2

	return x
}
