package flow

// Counter counts.
type Counter struct{ n int }

func helper(a, b int) bool { return a == b }
