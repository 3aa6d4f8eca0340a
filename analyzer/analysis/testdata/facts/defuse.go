package facts

func compute() int { return 7 }

func loopSum(n int) int {
	s := 0
	for i := 0; i < n; i++ {
		s += i
	}
	return s
}

func capture() func() int {
	x := compute()
	y := compute()
	return func() int {
		_ = y
		return x
	}
}

func discard() {
	v := compute()
	_ = v
}

func overwrite(n int) int {
	n = 5
	return n
}

func readParam(n int) int {
	return n + 1
}

func phiUnused(c bool) {
	x := compute()
	if c {
		x = compute()
	}
	_ = x
}

func phiUsed(c bool) int {
	x := compute()
	if c {
		x = compute()
	}
	return x
}

func phiCycle(n int, c bool) {
	x := compute()
	for i := 0; i < n; i++ {
		if c {
			x = compute()
		}
	}
	_ = x
}

func branches(c bool, n int) int {
	x := compute()
	if c {
		x = 1
	} else {
		for i := 0; i < n; i++ {
			x += i
		}
	}
	return x
}

func assignCaptured() func() int {
	x := compute()
	f := func() int { x = 2; return x }
	x = 3
	return f
}

type pair struct{ a, b int }

func addressTaken() int {
	var p pair
	p.a = compute()
	q := &p.b
	*q = 4
	return p.a + p.b
}
