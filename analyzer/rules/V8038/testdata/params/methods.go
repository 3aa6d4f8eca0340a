package params

type counter struct{ n int }

// In a method the finding is less certain; the receiver is not looked at.
func (c counter) set(v int) int { // want V8038:3 "The 'v' parameter is always rewritten in the function body before being used\."
	v = 7
	c = counter{}
	return v + c.n
}

func (c *counter) replace() {
	c = &counter{}
	c.n = 1
}

// A loop after the assignment reads the new value only.
func sum(n int) int { // want V8038:1
	n = 0
	for i := 0; i < 3; i++ {
		n += i
	}
	return n
}
