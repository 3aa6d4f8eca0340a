package repeats

func f(int) {}
func g()    {}

func pairBesideOtherClause(k, x int) {
	switch k {
	case 1: f(x) // want V8009:3 "Two or more case branches perform the same actions\." @+1
	case 2: f(x)
	case 3: g()
	}
}

func pairIsEveryClause(k, x int) {
	switch k {
	case 1: f(x)
	case 2: f(x)
	}
}

func pairBesideDefaultOnly(k, x int) {
	switch k {
	case 1: f(x)
	case 2: f(x)
	default: g()
	}
}

func defaultLikeACase(k, x int) {
	switch k {
	case 1: f(x) // want V8009:3
	case 2: f(x)
	case 3: g()
	default: f(x)
	}
}

func threeIdenticalClauses(k, x int) {
	switch k {
	case 1: f(x); g() // want V8009:3 "Two or more case branches perform the same actions\." @+1 @+2
	case 2: f(x); g()
	case 3: f(x); g()
	case 4: g()
	}
}

func fourIdenticalClauses(k, x int) {
	switch k {
	case 1: f(x) // want V8009:3 "Two or more case branches perform the same actions\." @+1 @+2 @+3
	case 2: f(x)
	case 3: f(x)
	case 4: f(x)
	case 5: g()
	}
}

func fiveIdenticalClauses(k, x int) {
	switch k {
	case 1: f(x)
	case 2: f(x)
	case 3: f(x)
	case 4: f(x)
	case 5: f(x)
	case 6: g()
	}
}

func twoGroups(k, x int) {
	switch k {
	case 1: f(x)
	case 2: f(x)
	case 3: g()
	case 4: g()
	case 5: f(x + 1)
	}
}

func tagless(x int) {
	switch {
	case x < 0: f(x) // want V8009:3
	case x > 10: f(x)
	case x == 5: g()
	}
}

func twoStatements(k, x int) {
	switch k {
	case 1: f(x); g() // want V8009:2
	case 2: f(x); g()
	case 3: g()
	}
}

// The annotation of a clause that spans lines has to stand inside it; it
// rides on a control comment, which is not counted among the clause's
// comments, so the copy without it still has the same ones.
func statementOverTwoLines(k, x int) {
	switch k {
	case 1: f(x + //+V8009 // want V8009:2 "Two or more case branches perform the same actions\." @+2
		1)
	case 2: f(x +
		1)
	case 3: g()
	}
}

func sameComments(k, x int) {
	switch k {
	case 1: /* retry */ f(x) // want V8009:3
	case 2: /* retry */ f(x)
	case 3: g()
	}
}
