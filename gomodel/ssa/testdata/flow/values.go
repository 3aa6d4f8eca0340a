// Package flow holds the shapes of code whose SSA form the model must
// reproduce: rewritten parameters, overwritten variables, closures, defers,
// every kind of range loop, generics and methods split across files.
package flow

import "strconv"

// rewritten assigns its parameter before it reads it.
func rewritten(n int) int {
	n = 5
	return n
}

func compute() int { return 1 }
func other() int   { return 2 }
func use(int)      {}

// overwritten assigns x twice before the only use.
func overwritten() {
	x := compute()
	x = other()
	use(x)
}

// closures captures a variable by reference and a parameter by value.
func closures(base int) func(int) int {
	count := 0
	add := func(d int) int {
		count += d
		return base + count
	}
	return func(v int) int {
		return add(v) * 2
	}
}

// recovered turns a panic into an error text.
func recovered(s string) (res int, msg string) {
	defer func() {
		if r := recover(); r != nil {
			msg = "recovered"
		}
	}()
	n, err := strconv.Atoi(s)
	if err != nil {
		panic(err)
	}
	return n, ""
}

// ranges walks a map, a slice, a string, an integer and an iterator function.
func ranges(m map[string]int, xs []int, s string) int {
	total := 0
	for k, v := range m {
		total += len(k) + v
	}
	for i, x := range xs {
		total += i * x
	}
	for _, r := range s {
		total += int(r)
	}
	for i := range 3 {
		total += i
	}
	for v := range seq(3) {
		if v > 1 {
			break
		}
		total += v
	}
	return total
}

func seq(n int) func(yield func(int) bool) {
	return func(yield func(int) bool) {
		for i := 0; i < n; i++ {
			if !yield(i) {
				return
			}
		}
	}
}

// channels sends, receives and selects.
func channels(c chan int, done <-chan struct{}) (int, bool) {
	go func() { c <- 1 }()
	select {
	case v, ok := <-c:
		return v, ok
	case <-done:
		return 0, false
	default:
	}
	return -1, false
}

// shapes is the rest of the instruction set: conversions, type assertions,
// slices, maps, struct fields, pointers and interfaces.
func shapes(i any, p *pair, b []byte) (string, error) {
	var st stringer = p
	if s, ok := i.(string); ok {
		b = append(b, s...)
	}
	arr := (*[2]byte)(b[:2])
	m := map[int]string{1: "a"}
	m[2] = string(b[1:])
	v, found := m[3]
	if !found {
		v = st.String()
	}
	p.left += int(arr[0])
	q := &p.right
	*q = len(v)
	switch t := i.(type) {
	case int:
		return strconv.Itoa(t), nil
	case error:
		return "", t
	}
	return v + string(rune(p.left)), nil
}
