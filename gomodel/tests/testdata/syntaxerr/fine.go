package syntaxerr

func Fine() int { return 1 }
