package overwrite

func compute() int      { return 1 }
func other() int        { return 2 }
func otherSlice() []int { return nil }
func use(int)           {}

// The first value is thrown away by the second assignment.
func basic() {
	x := compute() // want V8040:2 "The value of the 'x' variable is overwritten before it is used\." @+1
	x = other()
	use(x)
}

// Nothing is lost when the first value costs nothing to make.
func trivial() []int {
	x := make([]int, 0)
	x = otherSlice()
	m := map[string]int{}
	m = nil
	p := &struct{}{}
	p = nil
	_, _ = m, p
	return x
}

// "_ = v" says that the value is dropped on purpose.
func discarded() {
	v := compute()
	_ = v
	v = other()
	use(v)
}

// A value that reaches a use through a φ-node is used.
func phiUsed(c bool) int {
	x := compute()
	if c {
		x = other()
	}
	return x
}

// Both arms replace the value: it reaches only a φ-node that is itself
// replaced, and both overwrites are shown.
func bothArms(c bool) int {
	x := compute() // want V8040 @+2 @+4
	if c {
		x = other()
	} else {
		x = other() + 1
	}
	return x
}

// A loop with a condition may run no time at all, so the value before it
// may survive.
func loopMaySkip(n int) {
	x := compute()
	for i := 0; i < n; i++ {
		x = other()
		use(x)
	}
}

func rangeMaySkip(xs []int) {
	last := compute()
	for _, v := range xs {
		last = v
		use(last)
	}
}

// A loop without a condition runs at least once.
func loopAlways() {
	x := compute() // want V8040 @+2
	for {
		x = other()
		use(x)
		if x > 0 {
			break
		}
	}
}

// A variable of the loop body is assigned anew in each round: the round's
// first assignment does not overwrite the last one of the round before.
func insideLoop(n int) {
	for i := 0; i < n; i++ {
		var x int
		x = compute()
		use(x)
		x = other()
	}
}

// The same in one round is an overwrite.
func insideLoopOverwrite(n int) {
	for i := 0; i < n; i++ {
		x := compute() // want V8040 @+1
		x = other()
		use(x)
	}
}

// A function literal is a function of its own.
func literal() func() int {
	return func() int {
		y := compute() // want V8040 @+1
		y = other()
		return y
	}
}

// A captured variable lives in memory, where the references do not follow it.
func captured() func() int {
	x := compute()
	f := func() int { return x }
	x = other()
	return f
}

type acc struct{ n int }

func (a *acc) add() int {
	v := compute() // want V8040 @+1
	v = other()
	return v + a.n
}

// Fields and package-level variables are not local variables.
var global int

func notLocal(a *acc) {
	a.n = compute()
	a.n = other()
	global = compute()
	global = other()
}

// A constant or a parameter costs nothing to drop.
func notComputed(n int) int {
	x := 0
	x = other()
	y := n
	y = other()
	return x + y
}

// Both values of the first call are replaced before use.
func pair() (int, int) {
	a, b := two() // want V8040 "The value of the 'a' variable .*" @+1 V8040 "The value of the 'b' variable .*" @+1
	a, b = two()
	return a, b
}

func two() (int, int) { return 1, 2 }

// A name too long for the detailed text: the report shows the short message.
func longName() {
	aVariableWithANameLongEnoughToHideTheDetailedTextOfTheWarning := compute() // want V8040:2 "The value of the variable is overwritten before it is used\." @+1
	aVariableWithANameLongEnoughToHideTheDetailedTextOfTheWarning = other()
	use(aVariableWithANameLongEnoughToHideTheDetailedTextOfTheWarning)
}
