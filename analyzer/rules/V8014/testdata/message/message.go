package message

func check(ok bool) int {
	if !ok { // want V8014:1 "Two 'if' statements have identical conditions\. The first 'if' statement contains function return, making the second 'if' redundant, or the code contains a logical error\." @+3
		return 0
	}
	if !ok {
		return 1
	}
	return 2
}
