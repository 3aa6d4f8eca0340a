package operands

type sized struct{}

func (sized) len() int { return 0 }

func f() int { return 0 }

// Calls may return a new value each time, except len and cap.
func calls(s []int, x sized) {
	_ = f() == f()
	_ = len(s) == len(s) // want V8001
	_ = cap(s) != cap(s) // want V8001
	_ = x.len() == x.len() // want V8001
	_ = len(s)+f() > 0 && len(s)+f() > 0
	_ = f()+len(s) > 0 && f()+len(s) > 0 // want V8001
	_ = f() - f()
	_ = len(s) - len(s) // want V8001
}
