package testfile

import "testing"

// Test code is not examined.
func TestRun(t *testing.T) {
	x := compute()
	x = other()
	if x != run() {
		t.Fatal(x)
	}
}
