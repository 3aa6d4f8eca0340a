package fragments

// The same mistake twice in one file: neither is reported.
func sameTargetFirst(a, b, c vec) {
	a.x = b.x + c.x
	a.y = b.y + c.x
}

func sameTargetSecond(a, b, c vec) {
	a.x = b.x + c.x
	a.y = b.y + c.x
}
