package message

func check(ok bool) int {
	if !ok { // want V8014:1
		return 0
	}
	if !ok {
		return 1
	}
	return 2
}
