package bounds

const size = 10

func lengthsOfTwoSlices(a, b []int) (sum int) {
	for i := 0; i < len(a); i++ {
		for j := 0; j < len(b); j++ { // want V8026 "The counter 'j' .* counter 'i'\." @-1
			sum += a[i] * a[i]
		}
	}
	return sum
}

func lengthsMinusOne(a, b []int) (sum int) {
	for i := 0; i <= len(a)-1; i++ {
		for j := 0; j <= len(b)-1; j++ { // want V8026 "The counter 'j' .* counter 'i'\." @-1
			sum += a[i] * a[i]
		}
	}
	return sum
}

func firstCallIsNotLen(a, b []int, f func(int) int) (sum int) {
	for i := 0; i < f(len(a)); i++ {
		for j := 0; j < f(len(b)); j++ {
			sum += a[i] * a[i]
		}
	}
	return sum
}

func differentBounds(a, b []int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; j < m; j++ {
			sum += a[i] + b[i]
		}
	}
	return sum
}

func sameBoundOtherSide(a, b []int, n int) (sum int) {
	for i := n; i > 0; i-- {
		for j := n; j > 0; j-- { // want V8026 "The counter 'j' .* counter 'i'\." @-1
			sum += a[i] + b[i]
		}
	}
	return sum
}

func notAnOrdering(a, b []int, n int) (sum int) {
	for i := 0; i != n; i++ {
		for j := 0; j != n; j++ {
			sum += a[i] + b[i]
		}
	}
	return sum
}

func bothFixed(a, b []int) (sum int) {
	for i := 0; i < 10; i++ {
		for j := 0; j < 10; j++ { // want V8026 "The counter 'j' .* counter 'i'\." @-1
			sum += a[i] + b[i]
		}
	}
	return sum
}

func bothFixedByConstantExpressions(a, b []int) (sum int) {
	for i := -1; i < (2*5 + 1); i++ {
		for j := 1 << 2; j < (2*5 + 1); j++ { // want V8026 "The counter 'j' .* counter 'i'\." @-1
			sum += a[i] + b[i]
		}
	}
	return sum
}

func onlyTheOuterFixed(a, b []int, k int) (sum int) {
	for i := 0; i < 10; i++ {
		for j := k; j < 10; j++ {
			sum += a[i] + b[i]
		}
	}
	return sum
}

// A named constant is no fixed count: neither loop has one here.
func namedConstantBound(a, b []int, k int) (sum int) {
	for i := 0; i < size; i++ {
		for j := k; j < size; j++ { // want V8026 "The counter 'j' .* counter 'i'\." @-1
			sum += a[i] + b[i]
		}
	}
	return sum
}
