package cases

func f() int { return 0 }

func sameVariable(k, x, y int) {
	switch k {
	case x:
	case y:
	case x: // want V8010:1 "Two or more case branches have equivalent expressions\." @-2
	case x: // want V8010:1 @-3
	}
}

func laterInList(k, x, y, z int) {
	switch k {
	case x, y:
	case z,
		y: // want V8010:1
	}
}

func repeatedInOneClause(k, x int) {
	switch k {
	case x, x:
	}
}

func mirroredComparison(a, b int) {
	switch {
	case a < b:
	case b > a: // want V8010:1
	}
}

func swappedNotMirrored(a, b int) {
	switch {
	case a < b:
	case b < a:
	}
}

func sameCall(k int) {
	switch k {
	case f():
	case f(): // want V8010:3
	}
}
