package swaps

import "strings"

// The parameter names of an imported function count as well.
func imported() int {
	s, substr := "haystack", "hay"
	substr += "s"
	return strings.Index(substr, s) // want V8034:2 "Potentially incorrect order of 'substr' and 's' arguments that are passed to the 'Index' function\."
}
