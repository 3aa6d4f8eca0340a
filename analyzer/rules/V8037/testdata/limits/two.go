package limits

import "strings"

func two(s, t string) bool {
	return strings.Contains(s, s) || // want V8037:1 "The 's' argument .*"
		strings.HasPrefix(t, t) // want V8037:1 "The 't' argument .*"
}
