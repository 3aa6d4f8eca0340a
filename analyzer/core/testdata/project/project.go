package project

// Answer is what the module exports.
func Answer() int { return 42 }
