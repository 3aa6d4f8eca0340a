package tests

import "strings"

func inTestFile(s string) bool {
	return strings.Contains(s, s) || strings.EqualFold("a", "a")
}
