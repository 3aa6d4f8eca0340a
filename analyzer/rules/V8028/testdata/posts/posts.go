package posts

func use(...any) {}

type sink struct{ total int }

func (s *sink) put(v int) { s.total += v }

func refresh() {}

func advance(p *int) { *p++ }

func outerCounterAdvanced(a [][]int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < m; i++ { // want V8028:2 "The outer loop counter 'i' is modified in the post statement of the inner loop\. Perhaps the inner loop counter 'j' should be modified instead\." @-1
			sum += a[i][j]
		}
	}
	return sum
}

func ownCounterAdvanced(a [][]int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < m; j++ {
			sum += a[i][j]
		}
	}
	return sum
}

func bodyAssignsTheInnerCounter(a [][]int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < m; i++ {
			sum += a[i][j]
			j = m
		}
	}
	return sum
}

func bodyAdvancesTheInnerCounterThroughAPointer(a [][]int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < m; i++ {
			sum += a[i][j]
			advance(&j)
		}
	}
	return sum
}

func bodyAdvancesTheInnerCounterInAClosure(a [][]int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < m; i++ {
			next := func() { j++ }
			next()
		}
	}
	return sum
}

// Any call of a function may advance the inner counter some other way, and
// so may a call that is passed the inner counter.
func bodyCallsAFunction(a [][]int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < m; i++ {
			refresh()
		}
	}
	return sum
}

func bodyPassesTheInnerCounter(n, m int) (sum int) {
	var s sink
	for i := 0; i < n; i++ {
		for j := 0; j < m; i++ {
			s.put(j)
		}
	}
	return s.total
}

func innerStartsFromTheOuterCounter(a []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := i; j < n; i++ {
			sum += a[j]
		}
	}
	return sum
}

func postAdvancesSomethingElse(a []int, n, m, k int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < m; k++ {
			sum += a[j]
		}
	}
	return sum
}

// k is no counter of the outer loop, but its post statement advances it.
func variableTheOuterPostAdvances(a []int, n, m int) (sum int) {
	k := 0
	for i := 0; i < n; i, k = i+1, k+1 {
		for j := 0; j < m; k++ { // want V8028 "The outer loop counter 'k' .* counter 'j' .*" @-1
			sum += a[j]
		}
	}
	return sum
}

func innerPostChangesTwo(a []int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < m; i, j = i+1, j+1 {
			sum += a[j]
		}
	}
	return sum
}

// Only the innermost enclosing loop is compared.
func counterOfALoopFurtherOut(a []int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for k := 0; k < m; k++ {
			for j := 0; j < m; i++ {
				sum += a[j] + k
			}
		}
	}
	return sum
}

func loopInAFunctionLiteral(a []int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		use(func() {
			for j := 0; j < m; i++ { // want V8028 "The outer loop counter 'i' .* counter 'j' .*" @-2
				sum += a[j]
			}
		})
	}
	return sum
}

// Once the outer loop has ended it encloses nothing.
func afterTheOuterLoop(a []int, n, m int) (sum int) {
	i := 0
	for i = 0; i < n; i++ {
	}
	for j := 0; j < m; i++ {
		sum += a[j]
	}
	return sum
}

func siblingInnerLoops(a []int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < m; j++ {
			sum += a[j]
		}
		for k := 0; k < m; i++ { // want V8028 "The outer loop counter 'i' .* counter 'k' .*" @-4
			sum += a[k]
		}
	}
	return sum
}
