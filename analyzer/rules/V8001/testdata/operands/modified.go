package operands

type counter struct{ n int }

func set(p *int) bool { *p = 1; return true }

func look(v int) bool { return v > 0 }

// A repeated operand is no mistake when the code between may change it.
func modified(x int, s counter) {
	_ = x == 0 && set(&x) && x == 0
	_ = s.n == 0 && set(&s.n) && s.n == 0
	_ = x == 0 && look(x) && x == 0 // want V8001
	_ = x == 0 && func() bool { x = 1; return true }() && x == 0
}
