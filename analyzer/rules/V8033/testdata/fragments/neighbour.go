package fragments

// The two lines run on into an unrelated statement: they do not stand apart.
func neighbour(a, b, c vec) int {
	a.x = b.x + c.x
	a.y = b.y + c.x
	return f(a.z)
}
