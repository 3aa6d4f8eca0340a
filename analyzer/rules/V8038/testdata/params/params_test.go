package params

import "testing"

// Test files are examined like any other.
func helper(n int) int { // want V8038:1
	n = 2
	return n
}

func TestHelper(t *testing.T) {
	if helper(1) != 2 {
		t.Fatal()
	}
}
