package limits

// A file of this name reports every swap, however many.
func positive() {
	w, h := 1, 2
	resize(h, w) // want V8034:3 "Potentially incorrect order of 'h' and 'w' arguments .*"
}

func positiveRow() {
	row, col := 1, 2
	setPosition(col, row) // want V8034:2 "Potentially incorrect order of 'col' and 'row' arguments .*"
}

func positiveIndex() {
	firstIdx, lastIdx := 0, 9
	copyRange(lastIdx, firstIdx) // want V8034:2 "Potentially incorrect order of 'lastIdx' and 'firstIdx' arguments .*"
}

func positiveMore() {
	row, col := 1, 2
	setPosition(col, row) // want V8034:2 "Potentially incorrect order of 'col' and 'row' arguments .*"
}
