package calls

func use() {}

func bareRecover() {
	func() { recover() }() // want V8007
	use()
}

// The statement and the recover identifier on two lines make two positions.
func bareRecoverOnItsOwnLine() {
	func() { // want V8007 @+2
		use()
		recover()
	}()
	use()
}

func lastStatementIsLeftAlone() {
	use()
	func() { recover() }()
}

// A statement written exactly as the last one is left alone too.
func sameAsTheLastStatement(c bool) {
	if c {
		func() { recover() }()
	}
	func() { recover() }()
}

func deferredLiteralRecovers() {
	func() { defer func() { recover() }() }()
	use()
}

func goStatementIsNotExamined() {
	go func() { recover() }()
	use()
}

func parenthesisedLiteralIsNotExamined() {
	(func() { recover() })()
	use()
}

func literalCalledThroughAVariable() {
	f := func() { recover() }
	f()
	use()
}

// A deferred literal that recovers makes up for the bare call before it.
func bareThenDeferred() {
	func() {
		recover()
		defer func() { recover() }()
	}()
	use()
}

// A bare call after the deferred literal counts again.
func deferredThenBare() {
	func() { // want V8007 @+2
		defer func() { recover() }()
		recover()
	}()
	use()
}

// A deferred literal without recover changes nothing.
func deferredLiteralWithoutRecover() {
	func() { // want V8007 @+1
		recover()
		defer func() { use() }()
	}()
	use()
}

// recover deferred directly is not called by a deferred function either.
func deferredRecoverItself() {
	func() { defer recover() }() // want V8007
	use()
}

// The outer literal's walk meets the inner literal's bare call too.
func nestedLiterals() {
	func() { // want V8007 @+1
		func() { recover() }() // want V8007
		use()
	}()
	use()
}

func literalWithoutRecover() {
	func() { use() }()
	use()
}

type handler struct{}

func (handler) serve() {
	func() { recover() }() // want V8007
	use()
}

// Outside every function declaration there is nothing to examine.
var _ = func() int {
	func() { recover() }()
	use()
	return 0
}()

// The blank identifier denotes nothing, so a statement holding one is not
// equal even to itself, and the last statement is examined after all.
func blankInTheLastStatement(x int) {
	use()
	func() { _ = x; recover() }() // want V8007
}
