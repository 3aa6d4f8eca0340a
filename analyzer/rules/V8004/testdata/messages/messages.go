package messages

func use(int) {}

func repeated(x int) {
	if x > 0 {
		use(1)
	} else if x > 0 { // want V8004:1 "The use of 'if A \{\{\.\.\.\}\} else if A \{\{\.\.\.\}\}' pattern was detected\. Potential logical error is present\. Check lines: 8, 6\." @-2
		use(2)
	}
}
