package shadowedlen

// len and cap shadow the built-ins so that a condition can be a call of them.
func len(s []int) bool { return s != nil }

func cap(s []int) bool { return s == nil }

func other(s []int) bool { return s != nil }

func use(int) {}

func lenCallRepeated(s []int) {
	if len(s) {
		use(1)
	} else if len(s) { // want V8004
		use(2)
	}
}

func capCallRepeated(s []int) {
	if cap(s) {
		use(1)
	} else if cap(s) { // want V8004
		use(2)
	}
}

func otherCallRepeated(s []int) {
	if other(s) {
		use(1)
	} else if other(s) {
		use(2)
	}
}
