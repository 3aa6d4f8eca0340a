package facts

func jumps(n int) int {
	for i := 0; i < n; i++ {
		if i == 1 {
			continue
		}
		if i == 2 {
			break
		}
		return i
	}
	for {
		goto done
	}
done:
	use(func() int { return 1 })
	return 0
}

// The goto and its label are both inside the loop, in a function literal.
func gotoInLiteral() {
	for {
		func() {
		again:
			goto again
		}()
	}
}

// The loop's goto names the function's label, outside the loop, not the
// literal's label of the same name inside it.
func labelScopes() {
again:
	for {
		func() {
		again:
			for {
				break again
			}
		}()
		goto again
	}
}

// A goto may come before the label it names.
func gotoForward(n int) {
	for i := 0; i < n; i++ {
		goto next
	next:
		use(i)
	}
}
