package fragments

// The deviating line comes first: only a second fragment is reported.
func reversed(a, b, c vec) {
	a.y = b.y + c.x
	a.x = b.x + c.x
}
