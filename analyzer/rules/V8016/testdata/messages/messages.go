package messages

func work(int) {}

func neverAndOnce(n int) {
	for i := n; i < n; i++ { // want V8016:1 "The loop condition will never be met\. Inspect initial and final values in the 'for' loop\."
		work(i)
	}
	for i := 0; i <= 0; i++ { // want V8016:2 "The loop may be executed incorrectly\. Inspect initial and final values in the 'for' loop\."
		work(i)
	}
}
