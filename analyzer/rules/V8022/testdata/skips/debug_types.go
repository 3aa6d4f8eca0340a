package skips

// fakeClock is declared in a file whose name marks debug code.
type fakeClock struct{}
