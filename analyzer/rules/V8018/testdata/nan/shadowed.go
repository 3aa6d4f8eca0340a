package nan

type nanSource struct{}

func (nanSource) NaN() float64 { return 1 }

// The spelling decides, not the package behind the name: a local value
// called math with a NaN method is taken for the package.
func shadowed(v float64) bool {
	math := nanSource{}
	return v == math.NaN() // want V8018
}
