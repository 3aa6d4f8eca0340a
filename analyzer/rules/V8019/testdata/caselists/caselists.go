package caselists

func f() int { return 0 }

func expressionSwitch(x, y, z int) {
	switch z {
	case x, y, x: // want V8019:1
	case y, y, y: // want V8019:1 V8019:1
	case f(), f(): // want V8019:3
	case x,
		y,
		x: // want V8019:1
	case x + 1, 1 + x:
	case (x), x:
	case x, y:
	}
}

func tagless(a, b int) {
	switch {
	case a < b, b > a: // want V8019:1
	case a <= b, b >= a: // want V8019:1
	case a == b, b == a: // want V8019:1
	case a < b, a > b:
	case a < b, b < a:
	default:
	}
}
