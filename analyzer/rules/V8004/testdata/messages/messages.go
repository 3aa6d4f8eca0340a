package messages

func use(int) {}

func repeated(x int) {
	if x > 0 {
		use(1)
	} else if x > 0 { // want V8004
		use(2)
	}
}
