// Package kinds is laid out differently from its twin.
package kinds

import (
	"fmt"
	str "strings"
)

// T differs from its twin only in comment texts.
type T struct {
	fmt.Stringer        // another text
	A, B         int    `json:"a"`
	C            []byte // other
}

type I interface {
	M(x int) (r int)
	~int | ~string
}

type G[P any, Q comparable] struct{ p P }

type (
	M map[string]chan<- int
	A [4]int
	F func(...int) <-chan int
)

const (
	c0 = iota
	c1
)

var v, w = G[int, string]{},
	A{1,
		2}

func (g *G[P, Q]) Get() P { return g.p }

func body(t T, ch chan int, xs []int, m map[string]int, i any) (n int, err error) {
	defer fmt.Println(
		str.ToUpper("x"),
	)
	go func() {}()
	fmt.Println()
	ch <- 1
	n = <-ch
	n++
	n += len(xs[1:2]) +
		xs[0]*-n
	if s, ok := i.(string); ok && s != "" {
		n--
	} else if n > 3 {
		return
	} else {
		;
	}
	switch n {
	case 1, 2:
		fallthrough
	default:
	}
	switch x := i.(type) {
	case int:
		_ = x
	case nil:
	}
	select {
	case v := <-ch:
		_ = v
	case ch <- 2:
	default:
	}
loop:
	for k := 0; k < 2; k++ {
		for key, val := range m {
			_, _ = key, val
			continue loop
		}
		break
	}
	for range xs {
	}
	var p *int = &n
	_ = *p
	_ = (*p)
	_ = struct{ X int }{X: 1}
	_ = [...]string{"a", 'b': "c"}
	_ = 1.5 + 2i
	_ = xs[:1:2]
	goto end
end:
	return n, fmt.Errorf("%d", n)
}
