package nan

import (
	"math"
	m "math"
)

type box struct{}

func (box) NaN() float64 { return 0 }

// Any comparison with a call spelt math.NaN() has a fixed result.
func comparisons(v float64, f func() float64) []bool {
	return []bool{
		v != math.NaN(), // want V8018:1 "Comparison with 'math\.NaN\(\)' is meaningless\. Use 'math\.IsNaN\(\)' function instead\."
		math.NaN() < v,  // want V8018:1
		v == math.NaN(), // want V8018:1
		v <= math.NaN(), // want V8018:1
		math.NaN() >= v, // want V8018:1
		math.NaN() > math.NaN(), // want V8018:1
		v > (math.NaN()),
		v == m.NaN(),
		v == box{}.NaN(),
		math.IsNaN(v),
		v+math.NaN() > 0,
		f() == v,
	}
}
