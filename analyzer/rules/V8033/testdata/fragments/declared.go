package fragments

// y is declared by the deviating statement itself, from x.
func declared(k int) int {
	x := 0

	x = x + k
	y := x + k

	return y
}
