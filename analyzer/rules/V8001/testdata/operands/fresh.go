package operands

import "math/rand"

// Calls other than len and cap, and channel receives, give a new value each
// time, on the subtraction path as on the others.
func fresh(ch chan int, rng *rand.Rand, s []int) {
	_ = rand.Int() - rand.Int()
	_ = rng.Float64() - rng.Float64()
	_ = <-ch - <-ch
	_ = (<-ch) - (<-ch)
	_ = <-ch == <-ch
	_ = <-ch > 0 && <-ch > 0
	_ = len(s) - len(s) // want V8001 "Identical sub-expressions 'len\(s\)' .* '-' operator\."
	_ = cap(s)+1 - (cap(s) + 1)
	_ = s[0] - s[0] // want V8001
}
