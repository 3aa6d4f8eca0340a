package table

import "strings"

func contains(s, old string) (bool, string) {
	found := strings.Contains(s, s)                // want V8037:1 "The 's' argument was passed to 'strings\.Contains' function several times\. It is possible that another argument should be passed instead\."
	return found, strings.Replace(s, old, old, -1) // want V8037:1 "The 'old' argument was passed to 'strings\.Replace' function several times\. .*"
}
