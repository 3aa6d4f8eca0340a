package params

import "context"

// The argument is replaced before anything reads it.
func reset(n int) int { // want V8038:1 "The 'n' parameter is always rewritten in the function body before being used\."
	n = 5
	return n
}

// Read first, then assigned.
func bump(n int) int {
	n = n + 1
	return n
}

// Assigned on one path only: the argument reaches the return through a
// φ-node.
func maybe(n int, c bool) int {
	if c {
		n = 1
	}
	return n
}

// A loop that assigns the parameter still lets the argument out when it
// does not run.
func loopMaybe(n int) int {
	for i := 0; i < 3; i++ {
		n = i
	}
	return n
}

// A context is taken by convention, used or not.
func withContext(ctx context.Context) context.Context {
	ctx = context.Background()
	return ctx
}

// Never assigned: not this rule's concern.
func unused(n int) int { return 1 }

// A blank parameter cannot be read.
func blank(_ int) int { return 1 }

// Function literals are not looked at.
func outer() func(int) int {
	return func(n int) int {
		n = 3
		return n
	}
}

// A captured parameter is stored for the literal to read.
func captured(n int) func() int {
	f := func() int { return n }
	n = 2
	return f
}

// A name too long for the detailed text: the report shows the short message.
func longName(aParameterWithANameLongEnoughToHideTheDetailedTextOfTheWarning int) int { // want V8038:1 "The parameter is always rewritten in the function body before being used\."
	aParameterWithANameLongEnoughToHideTheDetailedTextOfTheWarning = 1
	return aParameterWithANameLongEnoughToHideTheDetailedTextOfTheWarning
}
