package messages

func work(int) {}

// Each jump keyword names itself in the message.
func everyKeyword(list []int, n int) int {
	for _, v := range list {
		if v > n {
			work(v)
		}
		return v // want V8006:1 "Unconditional 'return' inside loop"
	}
	for i := 0; i < n; i++ {
		if i > 1 {
			work(i)
		}
		break // want V8006:1 "Unconditional 'break' inside loop"
	}
	for i := 0; i < n; i++ {
		work(i)
		continue // want V8006:1 "Unconditional 'continue' inside loop"
		work(-i)
	}
	for i := 0; i < n; i++ {
		work(i)
		goto done // want V8006:1 "Unconditional 'goto' inside loop"
	}
done:
	return 0
}
