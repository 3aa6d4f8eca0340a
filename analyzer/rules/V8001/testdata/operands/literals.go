package operands

// Two literals are compared on purpose; anything else is not.
func literals() {
	_ = 1 == 1
	_ = "a" == "a"
	_ = 1.5 < 1.5
	_ = -1 == -1 // want V8001
	_ = 1 - 1 // want V8001
}
