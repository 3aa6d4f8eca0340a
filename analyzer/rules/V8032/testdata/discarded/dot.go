package discarded

import . "strings"

// A dot-imported function is called through an identifier, not a selector.
func dotImported(s string) {
	TrimSpace(s)
}
