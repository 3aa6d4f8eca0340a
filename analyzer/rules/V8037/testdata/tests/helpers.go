package tests

import (
	"strings"
	"testing"
)

// check takes the test as its first parameter: the repeated arguments are
// meant.
func check(t *testing.T, s string) bool {
	return strings.Contains(s, s)
}

// checkLater takes the test as its second parameter only.
func checkLater(s string, t *testing.T) bool {
	return strings.Contains(s, s) // want V8037:1 "The 's' argument was passed to 'strings\.Contains' function several times\. .*"
}

type T struct{}

// notTesting takes a T of another package.
func notTesting(t *T, s string) bool {
	return strings.HasPrefix(s, s) // want V8037:1 "The 's' argument was passed to 'strings\.HasPrefix' function several times\. .*"
}
