package swaps

func inTest() {
	row, col := 1, 2
	setPosition(col, row)
}
