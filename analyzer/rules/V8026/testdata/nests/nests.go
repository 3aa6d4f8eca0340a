package nests

func use(...any) {}

func innerCounterUnused(a, b []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < n; j++ { // want V8026:2 "The counter 'j' is not used inside the body of the nested loop\. Inspect the use of the counter 'i'\." @-1
			sum += a[i] + b[i]
		}
	}
	return sum
}

func outerCounterUsedOnce(a []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < n; j++ {
			sum += a[i]
		}
	}
	return sum
}

func bothCountersUsed(a [][]int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < n; j++ {
			sum += a[i][j]
		}
	}
	return sum
}

func neitherCounterUsed(n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < n; j++ {
			sum++
		}
	}
	return sum
}

func innerStartsAtTheOuterCounter(a, b []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := i; j < n; j++ {
			sum += a[i] + b[i]
		}
	}
	return sum
}

// The inner loop is the whole outer body, so an unused outer counter is
// suspect too.
func outerCounterUnused(a, b []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < n; j++ { // want V8026:2 "The counter 'i' is not used inside the body of the nested loop\. Inspect the use of the counter 'j'\." @-1
			sum += a[j] + b[j]
		}
	}
	return sum
}

func soleThroughBareBlocks(a, b []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		{
			{
				for j := 0; j < n; j++ { // want V8026 "The counter 'i' .* counter 'j'\." @-3
					sum += a[j] + b[j]
				}
			}
		}
	}
	return sum
}

// With more than the inner loop in the outer body, the outer counter may
// be meant for that other code.
func outerCounterUnusedBesideOtherCode(a, b []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		sum++
		for j := 0; j < n; j++ {
			sum += a[j] + b[j]
		}
	}
	return sum
}

func innerCounterUnusedBesideOtherCode(a, b []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		sum++
		for j := 0; j < n; j++ { // want V8026 "The counter 'j' .* counter 'i'\." @-2
			sum += a[i] + b[i]
		}
	}
	return sum
}

func innerLoopFollowedByMoreCode(a, b []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < n; j++ {
			sum += a[i] + b[i]
		}
		sum++
	}
	return sum
}

func blockFollowedByMoreCode(a, b []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		{
			for j := 0; j < n; j++ { // want V8026 "The counter 'j' .* counter 'i'\." @-2
				sum += a[i] + b[i]
			}
		}
		sum++
	}
	return sum
}

// A range statement is no parent loop: the for statement around it is.
func rangeInBetween(a, b []int, xs []string, n int) (sum int) {
	for i := 0; i < n; i++ {
		for range xs {
			for j := 0; j < n; j++ { // want V8026 "The counter 'j' .* counter 'i'\." @-2
				sum += a[i] + b[i]
			}
		}
	}
	return sum
}

func rangeOutside(a, b []int, xs []string, n int) (sum int) {
	for i := range xs {
		for j := 0; j < n; j++ {
			sum += a[i] + b[i]
		}
	}
	return sum
}

func twoCounters(a, b []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j, k := 0, 0; j < n; j, k = j+1, k+1 {
			sum += a[i] + b[i]
		}
	}
	return sum
}

func postAdvancesAnotherVariable(a, b []int, n, k int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < n; k++ {
			sum += a[i] + b[i]
		}
	}
	return sum
}

func innerWithoutPost(a, b []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < n; {
			sum += a[i] + b[i]
			j++
		}
	}
	return sum
}

func outerWithoutInit(a, b []int, i, n int) (sum int) {
	for ; i < n; i++ {
		for j := 0; j < n; j++ {
			sum += a[i] + b[i]
		}
	}
	return sum
}

func assignedCounters(a, b []int, i, j, n int) (sum int) {
	for i = 0; i < n; i++ {
		for j = 0; j < n; j++ { // want V8026 "The counter 'j' .* counter 'i'\." @-1
			sum += a[i] + b[i]
		}
	}
	return sum
}

// The inner condition that reads the outer counter ties the two loops.
func innerConditionReadsTheOuterCounter(a, b []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j+i < n; j++ {
			sum += a[i] + b[i]
		}
	}
	return sum
}

// Only parentheses and arithmetic are looked through: an index of the outer
// counter is no comparison of it.
func innerConditionIndexesWithTheOuterCounter(a, b []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; a[i]+j < n; j++ { // want V8026 "The counter 'j' .* counter 'i'\." @-1
			sum += a[i] + b[i]
		}
	}
	return sum
}

func closureInTheBody(a, b []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < n; j++ { // want V8026 "The counter 'j' .* counter 'i'\." @-1
			use(func() { sum += a[i] + b[i] })
		}
	}
	return sum
}

func innerConditionReadsTheOuterCounterInParentheses(a, b []int, n int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; (j + (i)) < n; j++ {
			sum += a[i] + b[i]
		}
	}
	return sum
}
