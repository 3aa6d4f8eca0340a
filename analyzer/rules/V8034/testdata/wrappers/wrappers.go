package wrappers

func position(row, col int) int { return row*100 + col }

func setPosition(row, col int) {}

// A wrapper whose body is only the call passes its arguments on in an order
// of its own.
func byColumn(col, row int) int {
	return position(col, row)
}

func negated(col, row int) int {
	return -position(col, row)
}

func statement(col, row int) {
	setPosition(col, row)
}

// walk calls itself with its parameters exchanged on purpose.
func walk(row, col int) {
	if row > 0 {
		walk(col, row)
	}
}

type grid struct{}

// A method that calls itself through its receiver is recursive too, although
// the selector's type is the method's signature without the receiver.
func (g grid) walk(row, col int) {
	if row > 0 {
		g.walk(col, row)
	}
}

func notThin(col, row int) int {
	col++
	return position(col, row) // want V8034:2 "Potentially incorrect order of 'col' and 'row' arguments that are passed to the 'position' function\."
}

func twoResults(col, row int) (int, int) {
	return position(col, row), 0 // want V8034:2 "Potentially incorrect order of 'col' and 'row' arguments that are passed to the 'position' function\."
}
