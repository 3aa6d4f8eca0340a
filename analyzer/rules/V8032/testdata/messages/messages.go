package messages

import (
	"strings"
	"time"
)

func trim(s string, t time.Time, d time.Duration) {
	strings.TrimSpace(s) // want V8032:2 "The return value of the 'TrimSpace' function is required to be used\."
	t.Add(d)             // want V8032:2 "The return value of the 'Add' function is required to be used\."
}
