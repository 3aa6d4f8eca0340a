package matching

import "testing"

func TestCalls(t *testing.T) {
	bad() // want V9101
	calls()
}
