package swaps

func label(row int, col string) {}

func typed() {
	var col int
	var row string
	label(col, row)
}

func values() {
	setPos := func(row, col int) {}
	row, col := 1, 2
	setPos(col, row)
}
