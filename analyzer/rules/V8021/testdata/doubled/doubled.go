package doubled

func negations(x int, n uint8, ok bool) []any {
	return []any{
		- -x,     // want V8021:2
		-(-x),    // want V8021:2
		-((-x)),  // want V8021:2
		!!ok,     // want V8021:2
		!(!ok),   // want V8021:2
		^^n,      // want V8021:2
		^(^n),    // want V8021:2
		+ +x,     // want V8021:2
		- - -x,   // want V8021 V8021
		-x,
		-+x,
		+-x,
		!ok,
		^-x,
		-(x - -1),
	}
}

func receives(ch chan chan int) int {
	return <-<-ch
}
