package testfiles_test

import (
	"os"
	"testing"
)

func TestExternal(t *testing.T) {
	_ = os.Getenv(" PATH")
	_ = map[string]bool{"flag ": true}
}
