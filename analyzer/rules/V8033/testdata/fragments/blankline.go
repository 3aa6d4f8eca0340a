package fragments

func blankLine(a, b, c vec) int {
	a.x = b.x + c.x
	a.y = b.y + c.x // want V8033:2 @-1

	return f(a.z)
}
