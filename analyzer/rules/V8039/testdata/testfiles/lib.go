package testfiles

import "os"

// Outside test files the same call is reported.
func home() string {
	return os.Getenv("HOME ") // want V8039:2 "Suspicious trailing whitespace in the value 'HOME ' passed to the 'Getenv' function .*"
}
