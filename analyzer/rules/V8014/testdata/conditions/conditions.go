package conditions

import (
	"errors"
	"io"
)

var errLimit = errors.New("limit")

func note(string) {}

func repeatedAfterReturn(err error, count int) error {
	if err != nil { // want V8014
		return err
	}
	count++
	if err != nil {
		return nil
	}
	return nil
}

func reportedIfStaysRemembered(err error) error {
	if err != nil { // want V8014 V8014
		return err
	}
	if err != nil {
		return nil
	}
	if err != nil {
		return io.ErrClosedPipe
	}
	return nil
}

func assignedBetween(err, other error) error {
	if err != nil {
		return err
	}
	err = other
	if err != nil {
		return nil
	}
	return nil
}

func plainCallBetween(err error) error {
	if err != nil {
		return err
	}
	note("checked")
	if err != nil {
		return nil
	}
	return nil
}

func firstDoesNotReturn(err error, count int) error {
	if err != nil {
		count++
	}
	if err != nil {
		return nil
	}
	return nil
}

func importedPackageLevel(err error) error {
	if err == io.EOF {
		return err
	}
	if err == io.EOF {
		return nil
	}
	return nil
}

func ownPackageLevel(err error) error {
	if err == errLimit {
		return err
	}
	if err == errLimit {
		return nil
	}
	return nil
}

func gotoInFirst(err error, again bool) error {
retry:
	again = !again
	if err != nil {
		if again {
			goto retry
		}
		return err
	}
	if err != nil {
		return nil
	}
	return nil
}

func gotoInSecond(err error) error {
	if err != nil {
		return err
	}
	if err != nil {
		goto done
	}
done:
	return nil
}

func conditionWithCall(ready []func() bool) int {
	if ready[0]() {
		return 0
	}
	if ready[0]() {
		return 1
	}
	return 2
}

func sameNameOtherVariable(err, first error) error {
	if err := first; err != nil {
		return err
	}
	if err != nil {
		return nil
	}
	return nil
}

func inGoroutine(err error) {
	go func() {
		if err != nil {
			return
		}
		if err != nil {
			return
		}
	}()
}
