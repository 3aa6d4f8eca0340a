package fallthrough

func f() {}
