package sub

func f(x int) { panic("no") }

func g(a int, b string) { panic(a) }
