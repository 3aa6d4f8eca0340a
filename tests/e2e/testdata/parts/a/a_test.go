package a

import "testing"

func TestA(t *testing.T) { quarloE2eWarnHere() }
