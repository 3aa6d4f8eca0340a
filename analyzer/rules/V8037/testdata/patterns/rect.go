package patterns

type box struct{ left, top, right, bottom int }

type corners struct{ left, top, bottom int }

func rect(left, top, right, bottom int) int { return left + top + right + bottom }

func area(x box) int {
	return rect(x.left, x.top, x.left, x.bottom) // want V8037:2 "The 'x\.left' argument was passed to 'rect' function several times\. It is possible that 'x\.right' argument should be passed to 'right' parameter\."
}

// corners has no right: nothing is proposed.
func noRight(x corners) int {
	return rect(x.left, x.top, x.left, x.bottom)
}
