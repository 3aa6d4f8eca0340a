package many

// This file keeps all its findings.
func d(n int) int { // want V8038:1
	n = 1
	return n
}

func e(n int) int { // want V8038:1
	n = 2
	return n
}

func f(n int) int { // want V8038:1
	n = 3
	return n
}
