package chains

// Each test of a receiving condition takes another value, so the second
// branch can run.
func receive(ch chan string, n chan int, s []int) {
	if <-ch == "" {
	} else if <-ch == "" {
	}
	if len(s) > <-n {
	} else if len(s) > <-n {
	}
	if len(s) > 0 {
	} else if len(s) > 0 { // want V8004
	}
}
