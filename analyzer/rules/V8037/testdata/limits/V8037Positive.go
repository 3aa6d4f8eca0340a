package limits

import "strings"

// A file of this name reports every repeated argument, however many.
func positive(s, t string) bool {
	return strings.Contains(s, s) || // want V8037:1 "The 's' argument .*"
		strings.HasPrefix(t, t) || // want V8037:1 "The 't' argument .*"
		strings.HasSuffix(s, s) // want V8037:1 "The 's' argument .*"
}
