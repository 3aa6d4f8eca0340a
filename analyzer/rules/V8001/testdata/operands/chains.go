package operands

// A chain of one operator is compared leaf by leaf, once per chain.
func chains(a, b bool, x, y int) {
	_ = a && b && a // want V8001
	_ = a && a && b // want V8001
	_ = (a && b) && a
	_ = x < y && y > x // want V8001
	_ = x <= y || y >= x // want V8001
	_ = x < y && x > y
	_ = x+y == y+x
	_ = a &&
		b &&
		a // want V8001
}
