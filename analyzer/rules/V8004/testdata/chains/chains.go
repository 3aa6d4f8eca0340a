package chains

func use(int) {}

func number() int { return 0 }

func ready() bool { return true }

func check() error { return nil }

func sameConditionTwice(x int) {
	if x > 0 {
		use(1)
	} else if x > 0 { // want V8004
		use(2)
	}
}

func mirroredComparison(a, b int) {
	if a < b {
		use(1)
	} else if b > a { // want V8004
		use(2)
	}
}

func swappedWithoutMirroring(a, b int) {
	if a < b {
		use(1)
	} else if b < a {
		use(2)
	}
}

func conditionIsACall() {
	if ready() {
		use(1)
	} else if ready() {
		use(2)
	}
}

func callInsideAComparison() {
	if number() > 0 {
		use(1)
	} else if number() > 0 { // want V8004
		use(2)
	}
}

func thirdRepeatsFirst(x, y int) {
	if x == 1 {
		use(1)
	} else if y == 2 {
		use(2)
	} else if x == 1 { // want V8004
		use(3)
	}
}

func everyRepeatReported(x int) {
	if x > 0 {
		use(1)
	} else if x > 0 { // want V8004
		use(2)
	} else if x > 0 { // want V8004
		use(3)
	}
}

func modifiedInAnEarlierBody(x int) {
	if x == 1 {
		x = 2
	} else if x == 1 {
		use(x)
	}
}

func redefinedByTheInit() {
	if err := check(); err != nil {
		use(1)
	} else if err := check(); err != nil {
		use(2)
	}
}

func sameVariableFromTheFirstInit() {
	if err := check(); err != nil {
		use(1)
	} else if err != nil { // want V8004
		use(2)
	}
}

func plainElseIsNotAChain(x int) {
	if x > 0 {
		use(1)
	} else {
		if x > 0 {
			use(2)
		}
	}
}

func differentVariablesOfOneName(x int) {
	if x > 0 {
		use(1)
	} else if x := x - 1; x > 0 {
		use(2)
	}
}
