package limits

func resize(w, h int) {}

func setPosition(row, col int) {}

func copyRange(firstIndex, lastIndex int) {}

// Three swaps in one file are a habit of the file, not a mistake: none is
// reported.
func three() {
	w, h := 1, 2
	resize(h, w)
}

func four() {
	row, col := 1, 2
	setPosition(col, row)
}

func five() {
	firstIdx, lastIdx := 0, 9
	copyRange(lastIdx, firstIdx)
}
