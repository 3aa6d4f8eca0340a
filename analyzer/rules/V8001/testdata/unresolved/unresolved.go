package unresolved

// Names the type checker cannot resolve have no object and match nothing.
func unresolved(n int) {
	_ = missing == missing
	_ = missing - missing
	_ = n == n // want V8001
}
