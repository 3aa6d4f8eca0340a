package declarations

// pos is declared in this file, other in other.go.
var pos int

type counter int

type point struct{ i int }

type stepper struct{}

func (stepper) step() {}

func localCounter(a []int, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; i < m; j++ { // want V8029 "The outer loop counter 'i' .* counter 'j' .*"
			sum += a[j]
		}
	}
	return sum
}

func parameterCounter(a []int, i, n, m int) (sum int) {
	for i = 0; i < n; i++ {
		for j := 0; i < m; j++ { // want V8029 "The outer loop counter 'i' .* counter 'j' .*"
			sum += a[j]
		}
	}
	return sum
}

func resultCounter(a []int, n, m int) (i int) {
	for i = 0; i < n; i++ {
		for j := 0; i < m; j++ { // want V8029 "The outer loop counter 'i' .* counter 'j' .*"
			i += a[j]
		}
	}
	return i
}

func (c counter) receiverCounter(a []int, m counter) (sum int) {
	for c = 0; c < 10; c++ {
		for j := 0; c < m; j++ { // want V8029 "The outer loop counter 'c' .* counter 'j' .*"
			sum += a[j]
		}
	}
	return sum
}

func packageVariableOfThisFile(a []int, n, m int) (sum int) {
	for pos = 0; pos < n; pos++ {
		for j := 0; pos < m; j++ { // want V8029 "The outer loop counter 'pos' .* counter 'j' .*"
			sum += a[j]
		}
	}
	return sum
}

func packageVariableOfAnotherFile(a []int, n, m int) (sum int) {
	for other = 0; other < n; other++ {
		for j := 0; other < m; j++ {
			sum += a[j]
		}
	}
	return sum
}

// The field p.i has the name and type of the counter i, but is another thing.
func structField(a []int, p point, n, m int) (sum int) {
	for i := 0; i < n; i++ {
		for j := 0; p.i < m; j++ {
			sum += a[j]
		}
	}
	return sum
}

func constantOfTheCounterName(a []int, n, m int) (sum int) {
	for k := 0; k < n; k++ {
		const k int = 3
		for j := 0; k < m; j++ {
			sum += a[j]
		}
	}
	return sum
}

func methodOfTheCounterName(a []int, s stepper, m int) (sum int) {
	for step := s.step; step != nil; step = nil {
		for j := 0; s.step != nil; j++ {
			sum += a[j]
		}
	}
	return sum
}

func typeOfTheCounterName(a []int, n, m int) (sum int) {
	for K := 0; K < n; K++ {
		type K = int
		for j := 0; len([]K{}) < m; j++ {
			sum += a[j]
		}
	}
	return sum
}
