package branches

// The annotations stand after the else-block's closing brace, or inside a
// block where the case is about comments, since a comment inside a block
// takes part in the comparison of the branches' comments.

func a() {}

func b() {}

func use(int) {}

func sameCall(c bool) {
	if c { a() } else { a() } // want V8005:1
}

func sameMultiLineBodies(c bool) {
	if c { a(); b() } else { a(); b() } // want V8005:1
}

func sameCommentsInBoth(c bool) {
	if c { /* keep in step */ a() } else { /* keep in step */ a() } // want V8005:1
}

func commentInOneBranchOnly(c bool) {
	if c { a() } else { // same as above // want V8005:2
		a()
	}
}

func differentComments(c bool) {
	if c { a() /* first */ } else { a() /* second */ } // want V8005:2
}

func trailingCommentOfTheIfLineIsInTheThenBlock(c bool) {
	if c { // want V8005:2
		a()
	} else {
		a()
	}
}

func controlCommentInOneBranch(c bool) {
	if c { a() } else { //-V8005 // want V8005:1
		a()
	}
}

func differentCalls(c bool) {
	if c { a() } else { b() }
}

func emptyThen(c bool) {
	if c {} else {}
}

func elseIf(c, d bool) {
	if c { a() } else if d { a() }
}

func noElse(c bool) {
	if c { a() }
}

func lastElseOfAChain(c, d bool) {
	if c { a() } else if d { b() } else { b() } // want V8005:1
}

func localsOfOneNameAndType(c bool) {
	if c { x := 1; use(x) } else { x := 1; use(x) } // want V8005:1
}
