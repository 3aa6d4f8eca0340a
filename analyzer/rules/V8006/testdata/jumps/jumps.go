package jumps

func f(int) {}
func x()    {}
func y()    {}

// Without an if in the loop, a final return takes the first element on purpose.
func first(list []int) int {
	for _, v := range list {
		return v
	}
	return 0
}

func firstCounted(list []int) int {
	n := 0
	for _, v := range list {
		if v > 0 {
			n++
		}
		return n // want V8006 "Unconditional 'return' inside loop"
	}
	return n
}

// A return that is not last warns even without an if.
func returnBeforeMore(list []int) int {
	for _, v := range list {
		x()
		return v // want V8006
		y()
	}
	return 0
}

func breakLastWithoutIf(n int) {
	for i := 0; i < n; i++ {
		f(i)
		break
	}
}

func breakLastWithIf(n int) {
	for i := 0; i < n; i++ {
		if i > 2 {
			f(i)
		}
		break // want V8006 "Unconditional 'break' inside loop"
	}
}

// An if anywhere in the loop counts, inside a function literal too.
func breakWithIfInLiteral(n int) {
	for i := 0; i < n; i++ {
		func() {
			if i > 0 {
				x()
			}
		}()
		break // want V8006
	}
}

func breakAfterContinue(c func() bool) {
	for {
		if c() {
			continue
		}
		break
	}
}

func gotoAfterContinue(c func() bool) {
	for {
		if c() {
			continue
		}
		goto out
	}
out:
	y()
}

func returnAfterContinue(list []int) int {
	for _, v := range list {
		if v < 0 {
			continue
		}
		return v
	}
	return 0
}

func continueNotLast() {
	for {
		x()
		continue // want V8006 "Unconditional 'continue' inside loop"
		y()
	}
}

func continueLast(n int) {
	for i := 0; i < n; i++ {
		x()
		continue
	}
}

// A continue after a possible break, return or goto leaves the loop a way out.
func continueAfterExits(n int) {
	for i := 0; i < n; i++ {
		if i == 3 {
			break
		}
		continue
		x()
	}
	for i := 0; i < n; i++ {
		if i == 3 {
			return
		}
		continue
		x()
	}
	for i := 0; i < n; i++ {
		if i == 3 {
			goto end
		}
		continue
		x()
	}
end:
	y()
}

func gotoOut(n int) {
	for i := 0; i < n; i++ {
		x()
		goto done // want V8006 "Unconditional 'goto' inside loop"
	}
done:
	y()
}

// A loop directly followed by panic is expected to leave from inside.
func followedByPanic(list []int) int {
	for _, v := range list {
		if v > 0 {
			x()
		}
		return v
	}
	panic("unreachable")
}

// A goto to a label inside the body makes a loop of its own.
func retryInside(n int) {
	for i := 0; i < n; i++ {
	retry:
		if i > 0 {
			i--
			goto retry
		}
		x()
		goto retry
	}
}

// Labels on break and continue make no difference.
func labelled(n int) {
outer:
	for i := 0; i < n; i++ {
		for j := 0; j < n; j++ {
			if j > i {
				x()
			}
			break outer // want V8006 "Unconditional 'break' inside loop"
		}
	}
again:
	for i := 0; i < n; i++ {
		x()
		continue again
	}
}

// Only the body's own statements are judged, each on its own.
func ownStatementsOnly(list []int, n int) int {
	for _, v := range list {
		{
			return v
		}
	}
	for i := 0; i < n; i++ {
		if i > 0 {
			x()
		}
		break  // want V8006 "Unconditional 'break' inside loop"
		return // want V8006 "Unconditional 'return' inside loop"
	}
	return 0
}

// A continue inside an earlier statement counts, inside a function literal
// too.
func continueInLiteral(n int) {
	for i := 0; i < n; i++ {
		func() {
			for j := 0; j < i; j++ {
				continue
			}
		}()
		if i > 1 {
			x()
		}
		break
	}
}
