package unresolved

func use(int) {}

// missing is declared nowhere: without objects the conditions are not equal.
func unresolvedCondition() {
	if missing > 0 {
		use(1)
	} else if missing > 0 {
		use(2)
	}
}

func resolvedChainBesideIt(x int) {
	if x > 0 {
		use(1)
	} else if x > 0 { // want V8004
		use(2)
	}
}
