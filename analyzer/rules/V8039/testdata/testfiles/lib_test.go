package testfiles

import (
	"os"
	"testing"
)

// Test files are not examined: they spell odd names on purpose.
type fixture struct {
	Name string `json:"name "`
}

var keys = map[string]int{"key ": 1}

func TestHome(t *testing.T) {
	if os.Getenv("HOME ") != "" {
		t.Fatal("set")
	}
	_ = fixture{}
	_ = keys
}
