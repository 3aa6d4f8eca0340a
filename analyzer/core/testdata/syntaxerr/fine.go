package syntaxerr

// Fine compiles.
func Fine() int { return 1 }
