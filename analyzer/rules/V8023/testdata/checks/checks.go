package checks

import "errors"

type parseError struct{}

func (*parseError) Error() string { return "parse" }

func check() error               { return nil }
func parse() (int, error)        { return 0, nil }
func pair() (error, error)       { return nil, nil }
func count() int                 { return 0 }
func wrap(err error) error       { return err }
func join(a, b error) error      { return errors.Join(a, b) }
func newParseError() *parseError { return nil }
func use(...any)                 {}

func wrongVariable(err2 error) error {
	err := check()
	if err2 != nil { // want V8023 @-1
		return err
	}
	return nil
}

func rightVariable() error {
	err := check()
	if err != nil {
		return err
	}
	return nil
}

// The call that sets err2 reads err: err2 is derived from the tested error.
func derivedInTheInit(err error) error {
	if err2 := wrap(err); err != nil {
		return err2
	}
	return nil
}

func wrongVariableInTheInit(err2 error) error {
	if err := check(); err2 != nil { // want V8023
		return err
	}
	return nil
}

// The init statement is the assignment looked at, not the statement before.
func initWithoutError(err2 error) error {
	err := check()
	if x := 1; err2 != nil {
		use(x)
		return err
	}
	return nil
}

func errorOfATuple(err2 error) (int, error) {
	n, err := parse()
	if err2 != nil { // want V8023 @-1
		return n, err
	}
	return n, nil
}

func secondOfTwoCalls(err2 error) error {
	n, err := count(), check()
	if err2 != nil { // want V8023 `.*'err2'.*'err'.*` @-1
		use(n)
		return err
	}
	return nil
}

func nilOnTheLeft(err2 error) error {
	err := check()
	if nil != err2 { // want V8023 @-1
		return err
	}
	return nil
}

func varDeclaration(err2 error) error {
	var err = check()
	if err2 != nil { // want V8023 @-1
		return err
	}
	return nil
}

func plainAssignment(err, err2 error) error {
	err = check()
	if err2 != nil { // want V8023 @-1
		return err
	}
	return nil
}

func concreteErrorType(err2 error) error {
	err := newParseError()
	if err2 != nil { // want V8023 @-1
		return err
	}
	return nil
}

// Both results are errors; the first one is named in the warning, and each
// must be returned in place of the tested variable.
func twoErrors(err3 error) error {
	err1, err2 := pair()
	if err3 != nil { // want V8023 `.*'err3'.*'err1'.*` @-1
		return join(err1, err2)
	}
	return nil
}

// errors.New makes a sentinel, not the outcome of an operation.
func sentinel(err2 error) error {
	err := errors.New("sentinel")
	if err2 != nil {
		return err
	}
	return nil
}

// errors.New fills its own element: err is still the second one.
func sentinelBeside(err2 error) error {
	s, err := errors.New("sentinel"), check()
	if err2 != nil { // want V8023 `.*'err2'.*'err'.*` @-1
		use(s)
		return err
	}
	return nil
}

func discardedError(err2 error) int {
	n, _ := parse()
	if err2 != nil {
		return n
	}
	return 0
}

func notACall(err, err2 error) error {
	err = err2
	if err2 != nil {
		return err
	}
	return nil
}

func precededByAnotherStatement(err2 error) error {
	err := check()
	use()
	if err2 != nil {
		return err
	}
	return nil
}

func firstStatement(err, err2 error) error {
	if err2 != nil {
		return err
	}
	return nil
}

type holder struct{ err error }

func fieldOnTheLeft(h *holder, err2 error) error {
	h.err = check()
	if err2 != nil {
		return h.err
	}
	return nil
}

// The tested variable must be an error: a pointer compared with nil is not.
func pointerTested(p *int) error {
	err := check()
	if p != nil {
		return err
	}
	return nil
}

func fieldTested(h *holder) error {
	err := check()
	if h.err != nil {
		return err
	}
	return nil
}

// Returning both errors is not returning the assigned one in place of the
// tested one.
func returnsBoth(err2 error) error {
	err := check()
	if err2 != nil {
		return join(err, err2)
	}
	return nil
}

func bodyUsesNeither(err2 error) error {
	err := check()
	if err2 != nil {
		use()
	}
	return err
}

func assignedToTheTested(err2 error) error {
	err := check()
	if err2 != nil { // want V8023 @-1
		err2 = wrap(err)
	}
	return err2
}

// A use guarded by a test of the assigned error is in order.
func guardedUse(err2 error) error {
	err := check()
	if err2 != nil {
		if err != nil {
			return err
		}
	}
	return nil
}

// Every variable tested must be a wrong one: here err is tested too.
func bothTested(err2 error) error {
	err := check()
	if err2 != nil || err != nil {
		return err
	}
	return nil
}

func equalToNilReturnsTheTested(err2 error) error {
	err := check()
	if err2 == nil { // want V8023 @-1
		return err2
	}
	return err
}

func equalToNilAssignsTheTested(err2 error) error {
	err := check()
	if err2 == nil { // want V8023 @-1
		err = err2
	}
	return err
}

func equalToNilWithoutUse(err2 error) error {
	err := check()
	if err2 == nil {
		use()
	}
	return err
}

func inACaseClause(x int, err2 error) error {
	switch x {
	case 1:
		err := check()
		if err2 != nil {
			return err
		}
	}
	return nil
}

func elseIfIsNotAStatementOfTheBlock(err2 error) error {
	err := check()
	if err != nil {
		use()
	} else if err2 != nil {
		return err
	}
	return nil
}
