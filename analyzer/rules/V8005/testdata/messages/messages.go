package messages

func a() {}

func same(c bool) {
	if c { // want V8005:2 "The 'then' statement is equivalent to the 'else' statement\." @+2
		a()
	} else {
		a()
	}
}
