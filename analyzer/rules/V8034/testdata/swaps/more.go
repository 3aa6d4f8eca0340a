package swaps

type grid struct{}

func (grid) setCell(row, col int) {}

type cursor struct{ row, col int }

type screen struct{ layoutCursorPosition cursor }

func methods(g grid) {
	var lhs, rhs float64
	between(rhs, lhs) // want V8034:3 "Potentially incorrect order of 'rhs' and 'lhs' arguments that are passed to the 'between' function\."
	row, col := 1, 2
	g.setCell(col, row) // want V8034:2 "Potentially incorrect order of 'col' and 'row' arguments that are passed to the 'setCell' method\."
}
