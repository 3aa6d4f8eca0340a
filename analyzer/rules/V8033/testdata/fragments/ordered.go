package fragments

// The operands of < are put in one order, so both lines have one form.
func ordered(r, a, c vec) {
	r.x = b2i(c.x < f(a.x))
	r.y = b2i(f(a.y) < c.x) // want V8033:2 @-1
}

func b2i(b bool) int {
	if b {
		return 1
	}
	return 0
}
