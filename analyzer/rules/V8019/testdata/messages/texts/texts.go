package texts

func g(n int) int { return n }

func texts(x, y, someRatherLongVariableName int) {
	switch x {
	case y, y:
	case g(y + 1), g(y+1):
	case someRatherLongVariableName + someRatherLongVariableName + someRatherLongVariableName, someRatherLongVariableName + someRatherLongVariableName + someRatherLongVariableName:
	}
}
