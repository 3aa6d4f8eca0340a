package operands

type float interface{ ~float32 | ~float64 }

type celsius float64

type reading struct{ value float64 }

// x != x is the test for NaN, so a floating-point variable may repeat.
func nan[T float](t T, x float64, y float32, c celsius, r reading, z complex128, n int) {
	_ = x != x
	_ = y == y
	_ = c != c
	_ = t != t
	_ = x - x
	_ = r.value != r.value // want V8001
	_ = z == z // want V8001
	_ = n != n // want V8001
}
