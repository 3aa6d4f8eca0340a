package constindex

type set struct{ items []int }

func process()     {}
func (set) touch() {}

const zero = 0

func first(a []int) int {
	sum := 0
	for i := 0; i < len(a); i++ {
		sum += a[0] // want V8008
	}
	return sum
}

// A second access to the collection shows the constant index is meant.
func twoAccesses(a []int) int {
	sum := 0
	for i := 0; i < len(a); i++ {
		sum += a[0] + a[i]
	}
	return sum
}

func variableIndex(a []int, k int) int {
	sum := 0
	for i := 0; i < len(a); i++ {
		sum += a[k]
	}
	return sum
}

func namedConstantIndex(a []int) int {
	sum := 0
	for i := 0; i < len(a); i++ {
		sum += a[zero]
	}
	return sum
}

func field(s set, t set) int {
	sum := 0
	for i := 0; i < len(s.items); i++ {
		sum += s.items[1] // want V8008 "Suspicious access to element of the 'items' collection .*"
	}
	// Another value's field of the same name is another collection.
	for i := 0; i < len(s.items); i++ {
		sum += t.items[1]
	}
	return sum
}

// A call of a function or a function literal may read the collection
// where the loop cannot be seen; a method call or a conversion does not
// count.
func calls(a []int, fn func()) int {
	sum := 0
	for i := 0; i < len(a); i++ {
		process()
		sum += a[0]
	}
	for i := 0; i < len(a); i++ {
		fn()
		sum += a[0]
	}
	for i := 0; i < len(a); i++ {
		func() { sum++ }()
		sum += a[0]
	}
	for i := 0; i < len(a); i++ {
		set{}.touch()
		sum += int(float64(a[0])) // want V8008
	}
	return sum
}

// The bound may come from cap, or from the init statement.
func bounds(a []int, b []int) int {
	sum := 0
	for i := 0; i < cap(a); i++ {
		sum += a[0] // want V8008
	}
	for i, n := 0, len(a); i < n; i++ {
		sum += a[2] // want V8008
	}
	for i := 0; i < len(a) && i < len(b); i++ {
		sum += a[0] + b[0] // want V8008 V8008
	}
	// A collection that does not bound the loop is not its collection.
	for i := 0; i < len(a); i++ {
		sum += b[0]
	}
	return sum
}

// A post statement that shrinks the collection walks it from the front.
func shrinking(s []int) int {
	sum := 0
	for i := 0; i < len(s); i, s = i+1, s[1:] {
		sum += s[0]
	}
	return sum
}

// A collection that the body changes is read afresh each time.
func changed(a []int) int {
	sum := 0
	for i := 0; i < len(a); i++ {
		a[0] = i
	}
	for i := 0; i < len(a); i++ {
		sum += a[0]
		a = append(a[:0], a[1:]...)
	}
	return sum
}

// Loops that are not counting loops with every clause.
func otherLoops(a []int, s *set) int {
	sum := 0
	for i := 0; i < len(a); {
		sum += a[0]
		i++
	}
	for s.items = a; len(s.items) > 0; s.items = nil {
		sum += a[0]
	}
	var i int
	for i++; i < len(a); i++ {
		sum += a[0]
	}
	for i := range a {
		sum += a[0] + i
	}
	return sum
}

// Parentheses around the collection are looked through when the accesses
// are counted, but the indexed expression must still be the collection.
func parenthesised(a []int) int {
	sum := 0
	for i := 0; i < len(a); i++ {
		sum += (a)[0] + a[i]
	}
	for i := 0; i < len(a); i++ {
		sum += (a)[0]
	}
	return sum
}

// A map indexed by an integer literal is a collection read by a constant
// index too; indexed by a string literal it is not.
func maps(m map[int]int, n map[string]int) int {
	sum := 0
	for i := 0; i < len(m); i++ {
		sum += m[3] // want V8008
	}
	for i := 0; i < len(n); i++ {
		sum += n["k"]
	}
	return sum
}

// Nested loops: the outer body reads a once, inside the inner loop.
func nested(a [][]int) int {
	sum := 0
	for i := 0; i < len(a); i++ {
		for j := 0; j < len(a[i]); j++ {
			sum += a[i][j]
		}
	}
	for i := 0; i < len(a); i++ {
		for j := 0; j < 3; j++ {
			sum += a[0][j] // want V8008
		}
	}
	return sum
}
