package fragments

// Both x and z look mistyped in the second line: it is not reported.
func twoTypos(a, b, c vec) {
	a.x, a.z = b.x+c.x, b.z+c.z
	a.y, a.w = b.y+c.x, b.w+c.z
}
