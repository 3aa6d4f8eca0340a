package skips

// A parameter whose type comes from debug code is left alone.
func withClock(n int, c *fakeClock) int {
	x := n
	return x
}
