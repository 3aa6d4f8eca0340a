package limits

import "strings"

// Three repeated arguments in one file are a habit of the file: none is
// reported.
func three(s, t string) bool {
	return strings.Contains(s, s) || strings.HasPrefix(t, t) || strings.HasSuffix(s, s)
}
