package swaps

func shortMessage(s screen) {
	s.layoutCursorPosition.row++
	setPosition(s.layoutCursorPosition.col, s.layoutCursorPosition.row) // want V8034:2 "Potentially incorrect order of the arguments passed to the 'setPosition' function\."
}

func indexes() {
	firstIdx, lastIdx := 0, 9
	copyRange(lastIdx, firstIdx) // want V8034:2 "Potentially incorrect order of 'lastIdx' and 'firstIdx' arguments that are passed to the 'copyRange' function\."
}
