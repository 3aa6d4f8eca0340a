package newer

// N needs a newer Go.
func N() {}
