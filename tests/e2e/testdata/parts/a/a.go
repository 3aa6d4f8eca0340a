package a

func quarloE2eWarnHere() {}

// A is called by the other packages.
func A() { quarloE2eWarnHere() }
