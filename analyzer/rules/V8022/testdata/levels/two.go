package levels

// Two unused parameters: less certain, whatever is used.
func pick(first, second string, third int) string { // want V8022:3 `The "second" parameter .*` V8022:3 `The "third" parameter .*`
	s := first + first
	return s
}
