package messages

func a() {}

func same(c bool) {
	if c { // want V8005:2
		a()
	} else {
		a()
	}
}
