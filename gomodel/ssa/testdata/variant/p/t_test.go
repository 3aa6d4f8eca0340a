package p

import "testing"

func (t T) B() int { return t.n + 2 }

func TestB(t *testing.T) {
	var v T
	if v.B()+Use() != 3 {
		t.Fail()
	}
}
