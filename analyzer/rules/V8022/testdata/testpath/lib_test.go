package testpath

import "testing"

func check(t *testing.T, b string) {
	t.Helper()
	t.Log()
}

func TestKeep(t *testing.T) { check(t, "") }
