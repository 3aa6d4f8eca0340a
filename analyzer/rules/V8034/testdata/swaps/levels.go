package swaps

func resize(w, h int) {}

func setPosition(row, col int) {}

func layout() {
	w, h := 640, 480
	resize(h, w) // want V8034:3 "Potentially incorrect order of 'h' and 'w' arguments that are passed to the 'resize' function\."
}

func place() {
	row, col := 1, 2
	setPosition(col, row) // want V8034:2 "Potentially incorrect order of 'col' and 'row' arguments that are passed to the 'setPosition' function\."
}
