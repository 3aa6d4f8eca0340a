package c_test

import (
	"testing"

	"example.com/parts/b"
)

func quarloE2eWarnHere() {}

func TestC(t *testing.T) {
	b.B()
	quarloE2eWarnHere()
}
