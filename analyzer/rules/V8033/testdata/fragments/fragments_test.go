package fragments

func inTestFile(a, b, c vec) {
	a.x = b.x + c.x
	a.y = b.y + c.x
}
