package texts

func g(n int) int { return n }

func texts(x, y, someRatherLongVariableName int) {
	switch x {
	case y, y: // want V8019:1 "Two or more equivalent expressions 'y' are specified inside the case expression list\."
	case g(y + 1), g(y+1): // want V8019:3 "Two or more equivalent expressions 'g\(y \+ 1\)' are specified inside the case expression list\."
	case someRatherLongVariableName + someRatherLongVariableName + someRatherLongVariableName, someRatherLongVariableName + someRatherLongVariableName + someRatherLongVariableName: // want V8019:1 "Two or more equivalent expressions are specified inside the case expression list\."
	}
}
