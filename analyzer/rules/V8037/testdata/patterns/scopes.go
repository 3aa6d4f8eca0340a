package patterns

func point(x, y, z float64) float64 { return x + y + z }

func local(x, z float64) float64 {
	y := 2.0
	return y + point(x, x, z) // want V8037:3 "The 'x' argument was passed to 'point' function several times\. It is possible that 'y' argument should be passed to 'y' parameter\."
}

// y is declared only after the call.
func later(x, z float64) float64 {
	p := point(x, x, z)
	y := 2.0
	return p + y
}

// y has another type.
func otherType(x, z float64) float64 {
	y := 2
	return point(x, x, z) + float64(y)
}
