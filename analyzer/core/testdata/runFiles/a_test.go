package run

import "testing"

func TestAlpha(t *testing.T) {
	if alpha() != 1 {
		t.Fatal("alpha")
	}
}
