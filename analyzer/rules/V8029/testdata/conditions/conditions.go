package conditions

func size(s []int) int { return len(s) }

type list struct{ items []int }

func (l list) Len() int { return len(l.items) }

func outerCounterTested(a [][]int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; i < m; j++ { // want V8029:2 "The outer loop counter 'i' is used in the condition of the inner loop\. Perhaps the inner loop counter 'j' should be used instead\."
			sum += a[i][j]
		}
	}
	return sum
}

// The warning names the condition's identifier first, then the inner counter.
func positionsInOrder(a [][]int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0;
			i < m; // want V8029 "The outer loop counter 'i' .* counter 'j' should be used instead\." @-1
			j++ {
			sum += a[i][j]
		}
	}
	return sum
}

func innerCounterTested(a [][]int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < i; j++ {
			sum += a[i][j]
		}
	}
	return sum
}

func innerCounterTestedAfterTheOuter(a [][]int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; i > j; j++ {
			sum += a[i][j]
		}
	}
	return sum
}

func lengthOfASlice(a [][]int, s []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; i < len(s); j++ { // want V8029 "The outer loop counter 'i' .* counter 'j' .*"
			sum += a[i][j]
		}
	}
	return sum
}

func capacityOfASlice(a [][]int, s []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; i < cap(s); j++ { // want V8029 "The outer loop counter 'i' .* counter 'j' .*"
			sum += a[i][j]
		}
	}
	return sum
}

func otherFunctionCalled(a [][]int, s []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; i < size(s); j++ {
			sum += a[i][j]
		}
	}
	return sum
}

func methodCalled(a [][]int, l list, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; i < l.Len(); j++ {
			sum += a[i][j]
		}
	}
	return sum
}

func conversionCalled(a [][]int, n int, m int64) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; i < int(m); j++ {
			sum += a[i][j]
		}
	}
	return sum
}

func twoOuterCounters(a [][][]int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for k := 0; k < n; k++ {
			for j := 0; i < k; j++ {
				sum += a[i][k][j]
			}
		}
	}
	return sum
}

// The counter of a loop further out counts as well.
func counterOfALoopFurtherOut(a [][][]int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for k := 0; k < n; k++ {
			for j := 0; i < m; j++ { // want V8029 "The outer loop counter 'i' .* counter 'j' .*"
				sum += a[i][k][j]
			}
		}
	}
	return sum
}

// i is a counter of both enclosing loops, and makes one finding.
func counterOfTwoEnclosingLoops(a [][]int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for k := 0; k < n; i++ {
			for j := 0; i < m; j++ { // want V8029 "The outer loop counter 'i' .* counter 'j' .*"
				sum += a[i][j] + k
			}
		}
	}
	return sum
}

func innerLoopWithoutPost(a [][]int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; i < m; {
			sum += a[i][j]
			j++
		}
	}
	return sum
}

func notNested(a []int, i, m int) (sum int) {
	for j := 0; i < m; j++ {
		sum += a[j]
	}
	return sum
}

// The counter of a loop that has ended is no outer counter.
func afterTheOuterLoop(a []int, n, m int) (sum int) {
	i := 0
	for i = 0; i < n; i++ {
	}
	for j := 0; i < m; j++ {
		sum += a[j]
	}
	return sum
}

func loopInAFunctionLiteral(a []int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		func() {
			for j := 0; i < m; j++ { // want V8029 "The outer loop counter 'i' .* counter 'j' .*"
				sum += a[j]
			}
		}()
	}
	return sum
}
