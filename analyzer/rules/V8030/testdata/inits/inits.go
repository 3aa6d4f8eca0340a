package inits

func outerCounterSetAgain(a []int, n, m, k int) (x int) {
	for i := 0; i < n; i++ {
		for i = 0; i < m; i++ { // want V8030:2 "The outer loop counter 'i' is used in the init statement of the inner loop\. Perhaps the 'k' variable should be used as a counter instead\." @-1
			x += a[k]
		}
	}
	return x
}

func firstOtherIndexNamed(a, b []int, n, m, k, l int) (x int) {
	for i := 0; i < n; i++ {
		for i = 0; i < m; i++ { // want V8030 "The outer loop counter 'i' .* Perhaps the 'l' variable .*" @-1
			x += a[i] + b[l+k] + a[k]
		}
	}
	return x
}

func onlyTheCounterIndexes(a []int, n, m int) (x int) {
	for i := 0; i < n; i++ {
		for i = 0; i < m; i++ {
			x += a[i]
		}
	}
	return x
}

func noIndexInTheBody(n, m, k int) (x int) {
	for i := 0; i < n; i++ {
		for i = 0; i < m; i++ {
			x += k
		}
	}
	return x
}

func returnAfterTheInnerLoop(a []int, n, m, k int) (x int) {
	for i := 0; i < n; i++ {
		for i = 0; i < m; i++ {
			x += a[k]
		}
		return x
	}
	return x
}

func returnFurtherOn(a []int, n, m, k int) (x int) {
	for i := 0; i < n; i++ {
		for i = 0; i < m; i++ {
			x += a[k]
		}
		x++
		return x
	}
	return x
}

func gotoAfterTheInnerLoop(a []int, n, m, k int) (x int) {
	for i := 0; i < n; i++ {
		for i = 0; i < m; i++ {
			x += a[k]
		}
		goto done
	}
done:
	return x
}

func breakOutOfTheOuterLoop(a []int, n, m, k int) (x int) {
	for i := 0; i < n; i++ {
		for i = 0; i < m; i++ {
			x += a[k]
		}
		break
	}
	return x
}

func continueAfterTheInnerLoop(a []int, n, m, k int) (x int) {
	for i := 0; i < n; i++ {
		for i = 0; i < m; i++ { // want V8030 "The outer loop counter 'i' .* the 'k' variable .*" @-1
			x += a[k]
		}
		continue
	}
	return x
}

// Only the statements of the inner loop's own block are looked at.
func returnInsideAnIf(a []int, n, m, k int) (x int) {
	for i := 0; i < n; i++ {
		for i = 0; i < m; i++ { // want V8030 "The outer loop counter 'i' .* the 'k' variable .*" @-1
			x += a[k]
		}
		if x > m {
			return x
		}
	}
	return x
}

func returnBeforeTheInnerLoop(a []int, n, m, k int) (x int) {
	for i := 0; i < n; i++ {
		if x > m {
			return x
		}
		for i = 0; i < m; i++ { // want V8030 "The outer loop counter 'i' .* the 'k' variable .*" @-4
			x += a[k]
		}
	}
	return x
}

func newInnerVariable(a []int, n, m, k int) (x int) {
	for i := 0; i < n; i++ {
		for i := 0; i < m; i++ {
			x += a[k]
		}
	}
	return x
}

func ifInBetween(a []int, n, m, k int) (x int) {
	for i := 0; i < n; i++ {
		if m > 0 {
			for i = 0; i < m; i++ {
				x += a[k]
			}
		}
	}
	return x
}

func rangeInBetween(a []int, xs []string, n, m, k int) (x int) {
	for i := 0; i < n; i++ {
		for range xs {
			for i = 0; i < m; i++ {
				x += a[k]
			}
		}
	}
	return x
}

// A bare block is no control statement.
func blockInBetween(a []int, n, m, k int) (x int) {
	for i := 0; i < n; i++ {
		{
			for i = 0; i < m; i++ { // want V8030 "The outer loop counter 'i' .* the 'k' variable .*" @-2
				x += a[k]
			}
		}
	}
	return x
}

func outerCountsTwo(a []int, n, m, k int) (x int) {
	for i, l := 0, 0; i < n; i, l = i+1, l+1 {
		for i = 0; i < m; i++ {
			x += a[k] + l
		}
	}
	return x
}

func innerWithoutPost(a []int, n, m, k int) (x int) {
	for i := 0; i < n; i++ {
		for i = 0; i < m; {
			x += a[k]
			i++
		}
	}
	return x
}

func innerSetsTwo(a []int, n, m, k int) (x int) {
	for i := 0; i < n; i++ {
		for i, k = 0, 0; i < m; i++ {
			x += a[k]
		}
	}
	return x
}

func outerWithoutCondition(a []int, n, m, k int) (x int) {
	for i := 0; ; i++ {
		for i = 0; i < m; i++ {
			x += a[k]
		}
		if x > n {
			return x
		}
	}
}
