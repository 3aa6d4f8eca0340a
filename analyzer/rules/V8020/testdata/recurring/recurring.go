package recurring

func a() {}

func f() bool { return false }

func firstStatementOfThen(ok bool) {
	if ok { // want V8020:2
		if ok {
			a()
		}
	}
}

func laterInThen(ok bool, n int) int {
	if ok { // want V8020:1
		n++
		if ok {
			n++
		}
	}
	return n
}

func callBefore(ok bool) {
	if ok {
		a()
		if ok {
			a()
		}
	}
}

func inElse(ok bool, count int) {
	if ok { // want V8020:1
		count++
	} else {
		if ok {
			a()
		}
	}
}

func loopInThen(ok bool, items []int) {
	if ok {
		for range items {
			if ok {
				a()
			}
		}
	}
	if ok {
		for i := 0; i < 3; i++ {
			if ok {
				a()
			}
		}
	}
}

func assignedBefore(ok bool) {
	if ok {
		ok = f()
		if ok {
			a()
		}
	}
}

func conditionWithCall(ready []func() bool) {
	if f() {
		if f() {
			a()
		}
	}
	if ready[0]() {
		if ready[0]() {
			a()
		}
	}
}

func otherVariableOfTheSameName(ok, other bool) {
	if ok {
		ok := other
		if ok {
			a()
		}
	}
}

func constantConditions() {
	if true {
		if true {
			a()
		}
	}
}

func insideFunctionLiteral(ok bool) {
	if ok {
		go func() {
			if ok {
				a()
			}
		}()
	}
}

func receiveBefore(ok bool, done chan struct{}) {
	if ok {
		<-done
		if ok {
			a()
		}
	}
}

func reportedIfIsNotEntered(ok bool) {
	if ok { // want V8020:2
		if ok { // want V8020:2
			if ok {
				a()
			}
		}
	}
}

func loopInElseLeavesConditionAlone(ok bool, items []int, count int) {
	if ok { // want V8020:1
		count++
	} else {
		for range items {
			if ok {
				count--
			}
		}
	}
}

func loopInElseChangesCondition(ok bool, items []int, count int) {
	if ok {
		count++
	} else {
		for _, item := range items {
			if ok {
				break
			}
			ok = item > 0
		}
	}
}
