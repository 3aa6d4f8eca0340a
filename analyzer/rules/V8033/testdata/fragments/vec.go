package fragments

// Each case stands in a file of its own: a name that is a suspect of two
// findings in one file is reported for neither.

type vec struct{ x, y, z, w int }

func f(v int) int { return v }
