package limits

// A call of the same callee less than 15 lines away suppresses the check,
// in either direction.
func within() {
	w, h := 1, 2
	resize(h, w)
	// 1
	// 2
	// 3
	// 4
	// 5
	// 6
	// 7
	// 8
	// 9
	// 10
	// 11
	// 12
	// 13
	resize(w, h)
}

func apart() {
	w, h := 1, 2
	resize(h, w) // want V8034:3 "Potentially incorrect order of 'h' and 'w' arguments .*"
	// 1
	// 2
	// 3
	// 4
	// 5
	// 6
	// 7
	// 8
	// 9
	// 10
	// 11
	// 12
	// 13
	// 14
	resize(w, h)
}

// The other call may come first.
func withinBefore() {
	w, h := 1, 2
	resize(w, h)
	// 1
	// 2
	// 3
	// 4
	// 5
	// 6
	// 7
	// 8
	// 9
	// 10
	// 11
	// 12
	// 13
	resize(h, w)
}

func otherCallee() {
	row, col := 1, 2
	setPosition(col, row) // want V8034:2 "Potentially incorrect order of 'col' and 'row' arguments .*"
	resize(row, col)
}
