package basic_test

import (
	"testing"

	"example.com/basic"
)

func TestB(t *testing.T) { _ = basic.B }
