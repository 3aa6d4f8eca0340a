package returns

const one = 1

var level int

func use() {}

func sameLiteral(x int) int { // want V8012
	if x > 0 {
		return 1
	}
	return 1
}

func differentValues(x int) int {
	if x > 0 {
		return 1
	}
	return 2
}

func sameValueSpeltDifferently(x int) int {
	if x > 0 {
		return 1
	}
	return 0x1
}

func negativeConstant(x int) int { // want V8012 `.*''-1''.*`
	if x > 0 {
		return -1
	}
	return -1
}

func namedConstant(x int) int { // want V8012 `.*''one''.*`
	if x > 0 {
		return one
	}
	return one
}

func notAConstant(x int) int {
	if x > 0 {
		return x
	}
	return x
}

func nilIsNotAConstant(x int) error {
	if x > 0 {
		return nil
	}
	return nil
}

func singleReturn() int {
	return 1
}

func callInTheBody(s string) int {
	if len(s) > 0 {
		return 1
	}
	return 1
}

func conversionInTheBody(x int) int {
	if int64(x) > 0 {
		return 1
	}
	return 1
}

func callInsideALiteral(x int) int {
	f := func() { use() }
	_ = f
	if x > 0 {
		return 1
	}
	return 1
}

// The returns of a function literal are not the function's.
func literalReturnsSomethingElse(x int) int { // want V8012
	f := func() int { return 2 }
	_ = f
	if x > 0 {
		return 1
	}
	return 1
}

func send(ch chan int, x int) int {
	if x > 0 {
		ch <- x
		return 1
	}
	return 1
}

func receive(ch chan int, x int) int {
	if x > 0 {
		<-ch
		return 1
	}
	return 1
}

// Function literals and declarations are not walked for sends and receives.
func receiveInsideALiteral(ch chan int, x int) int { // want V8012
	f := func() { <-ch }
	_ = f
	if x > 0 {
		return 1
	}
	return 1
}

func receiveInsideADeclaration(ch chan int, x int) int { // want V8012
	var v = <-ch
	_ = v
	if x > 0 {
		return 1
	}
	return 1
}

func readsPackageLevel() int { // want V8012
	if level > 0 {
		return 1
	}
	return 1
}

func changesPackageLevel(x int) int {
	if x > 0 {
		level = x
		return 0
	}
	return 0
}

func namedResultsWithEmptyReturn(x int) (n int) {
	if x > 0 {
		return 1
	}
	n = 1
	return
}

func namedResults(x int) (n int) { // want V8012
	if x > 0 {
		return 1
	}
	return 1
}

// The discarded position may differ; the others are compared.
func discardedPosition(x int) (_ int, ok bool) { // want V8012 `.*''false''.*`
	if x > 0 {
		return x, false
	}
	return 0, false
}

func onlyDiscardedPositions(x int) (_ int) {
	if x > 0 {
		return 1
	}
	return 1
}

type counter struct{ n int }

func (c counter) positive(x int) int { // want V8012
	if x > c.n {
		return 1
	}
	return 1
}

func (c *counter) reset(x int) int {
	c.n = 0
	if x > 0 {
		return 1
	}
	return 1
}

func (c counter) replace(x int) int {
	c = counter{n: x}
	if c.n > 0 {
		return 1
	}
	return 1
}

func noResults(x int) {
	if x > 0 {
		return
	}
}
