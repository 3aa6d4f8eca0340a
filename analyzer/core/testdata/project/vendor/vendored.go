package vendored

// V is vendored.
func V() {}
