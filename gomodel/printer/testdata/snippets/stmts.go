package snippets

import (
	"errors"
	"fmt"
)

func statements(xs []int, m map[string]int, ch chan int) (n int, err error) {
	x := 1
	var y, z int = 2, 3
	x, y = y, x
	x += 2
	x++
	y--
	ch <- x
	const c = 10
	type local struct{ a int }
	var (
		a  = 1
		bb string
		ccc, d = 3, "d"
	)
	_, _, _, _ = a, bb, ccc, d
	if x > 0 {
		n++
	}
	if v := x * 2; v > 10 {
		n += v
	} else if v < 0 {
		n -= v
	} else {
		n = 0
	}
	for i := 0; i < 10; i++ {
		if i%2 == 0 {
			continue
		}
		n += i
	}
	for x < 100 {
		x *= 2
	}
	for {
		break
	}
	for range xs {
	}
	for i := range 10 {
		_ = i
	}
	for k, v := range m {
		_, _ = k, v
	}
outer:
	for _, v := range xs {
		switch {
		case v > 10:
			break outer
		case v < 0, v == 0:
			continue outer
		default:
			fallthrough
		case v == 5:
		}
	}
	switch x {
	case 1:
		n = 1
	case 2, 3:
		n = 2

	case 4:
	}
	switch t := any(x).(type) {
	case int, int64:
		_ = t
	case nil:
	}
	select {
	case v := <-ch:
		n = v
	case ch <- 1:
	default:
	}
	select {}
	go fmt.Println(x)
	defer fmt.Println(y)
	{
		z++
	}
	goto end
end:
	if err != nil {
		return 0, errors.New("x")
	}
	return n, nil
}

func results(a, b int) (int, int) {
	return a +
		b, a
}

func multiline(a, b, c int) bool {
	return a > 0 &&
		b > 0 &&
		c > 0
}

func empty() {
	;
}

func labels() {
L1:
L2:
	for {
		break L2
	}
	goto L1
}
