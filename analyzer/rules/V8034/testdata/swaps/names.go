package swaps

func bound(min, max int) {}

func between(lhs, rhs float64) {}

func pair(a, b int) {}

func plot(x, y int) {}

func cell(i, j int) {}

func span(start, end int) {}

func copyRange(firstIndex, lastIndex int) {}

func setMaxSize(row, col int) {}

func Swap(row, col int) {}

func names() {
	lo, hi := 1, 2
	a, b, x, y, i, j := 1, 2, 3, 4, 5, 6
	start, end := 1, 2
	row, col := 1, 2
	bound(lo, hi)
	pair(b, a)
	plot(y, x)
	cell(j, i)
	span(end, start)
	setMaxSize(col, row)
	Swap(col, row)
}

func levels() {
	min, max := 1, 2
	bound(max, min) // want V8034:3 "Potentially incorrect order of 'max' and 'min' arguments that are passed to the 'bound' function\."
}
