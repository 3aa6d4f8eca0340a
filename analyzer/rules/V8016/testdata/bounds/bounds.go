package bounds

func work(int)       {}
func next(i int) int { return i + 1 }
func ready() bool    { return true }

type stepper struct{ step int }

var limit = 3

var global int

const zero = 0

// Comparisons that fail at once, whichever side the counter is on.
func neverMet(n int, s []int) {
	for i := n; i < n; i++ { // want V8016:1
		work(i)
	}
	for i := 0; 0 > i; i++ { // want V8016:1
		work(i)
	}
	for i := n; n > i; i++ { // want V8016:1
		work(i)
	}
	for i := len(s); i != len(s); i-- { // want V8016:1
		work(i)
	}
	// The never-met test asks nothing of the variables, the post
	// statement or the body.
	for global = limit; global < limit; global = next(global) { // want V8016:1
		return
	}
	for i := 0; i < 10 && i != 0; i++ { // want V8016:1
		work(i)
	}
}

// Loops that are not compared with their start.
func fine(n int, s []int, ok bool) {
	for i := 0; i < n; i++ {
		work(i)
	}
	for i := n; i > 0; i-- {
		work(i)
	}
	for i := 0; ok; i++ {
		work(i)
	}
	// Only the operands of a top-level && are looked at.
	for i := 0; i != 0 || ok; i++ {
		work(i)
	}
	for i := 0; i != 0 && ok && ok; i++ {
		work(i)
	}
	// A parenthesised condition is not a binary expression.
	for i := 0; (i != 0); i++ {
		work(i)
	}
	var i int
	for i++; i < 0; i++ {
		work(i)
	}
}

// Comparisons that hold once and, with nothing else moving the counter,
// never again.
func runsOnce(n int) {
	for i := 0; i <= 0; i++ { // want V8016:2
		work(i)
	}
	for i := 0; i == 0; i++ { // want V8016:2
		work(i)
	}
	for i := n; i >= n; i-- { // want V8016:2
		work(i)
	}
	for i := zero; zero >= i; i-- { // want V8016:2
		work(i)
	}
	for i, j := 0, n; i <= 0; i, j = i+1, j-1 { // want V8016:2
		work(j)
	}
}

// Loops that may well run more than once, or leave early on purpose.
func runsMore(n int, s []int, st stepper, p *int) {
	for i := 0; i == 0; i = next(i) {
		work(i)
	}
	for i := 0; i <= 0; i += st.step {
		work(i)
	}
	for i := len(s); i >= len(s); i-- {
		work(i)
	}
	for i := limit; i >= limit; i-- {
		work(i)
	}
	for global = 0; global <= 0; global++ {
		work(global)
	}
	for i := *p; i >= *p; i-- {
		work(i)
	}
	for i, j := 0, 0; i <= 0; j++ {
		work(i + j)
	}
	for i := 0; i <= 0; {
		work(i)
	}
	for i := n; i <= n; i++ {
		n++
	}
	for i := 0; i <= 0; i++ {
		i--
	}
	for i := 0; i <= 0; i++ {
		if ready() {
			return
		}
	}
	for i := 0; i <= 0; i++ {
		if ready() {
			break
		}
	}
	for i := 0; i <= 0; i++ {
		if ready() {
			goto out
		}
	}
out:
	work(n)
}

// A continue does not leave the loop.
func continues() {
	for i := 0; i <= 0; i++ { // want V8016:2
		work(i)
		continue
	}
}

// A counter without a right-hand expression of its own ends the search
// after the first comparison.
func commaOk(m map[int]int, k int) {
	for v, ok := m[k]; v != m[k] && v > m[k]; v++ { // want V8016:1
		work(v)
		_ = ok
	}
}
