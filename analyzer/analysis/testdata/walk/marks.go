package walk

func pair() (int, int) {
	a := 1
	b := 2 //-V9001
	return a, b
}
