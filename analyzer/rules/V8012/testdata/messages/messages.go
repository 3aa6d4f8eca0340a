package messages

func sign(x int) int { // want V8012:2 "Function always returns the same value: ''1''\. Consider inspecting the function\."
	if x > 0 {
		return 1
	}
	return 1
}

func pair(x int) (int, bool) { // want V8012:2 "Function always returns the same value: ''0', 'false''\. Consider inspecting the function\."
	if x > 0 {
		return 0, false
	}
	return 0, false
}

// A detailed text up to 60 bytes longer than the message is shown; one that
// is longer gives way to the message.
func sixtyLonger(x int) string { // want V8012:2 "Function always returns the same value: ''\"a rather long string constant returned on both paths\"''\. Consider inspecting the function\."
	if x > 0 {
		return "a rather long string constant returned on both paths"
	}
	return "a rather long string constant returned on both paths"
}

func sixtyOneLonger(x int) string { // want V8012:2 "Function always returns the same value\. Consider inspecting the function\."
	if x > 0 {
		return "a rather long string constant returned on both paths!"
	}
	return "a rather long string constant returned on both paths!"
}
