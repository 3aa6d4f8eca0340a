//go:build go1.22

// Package basic uses every kind of syntax node that a valid file can hold.
package basic

import (
	"fmt" // trailing comment of an import
	. "strings"
	_ "unsafe"

	sub2 "example.com/basic/sub"
)

// Number is a type set.
type Number interface {
	~int | ~float64
	String() string // a method
}

// Pair is generic.
type Pair[K comparable, V any] struct {
	// Key is documented.
	Key   K `json:"key"` // and commented
	Value V
	sub2.Thing
}

type Alias = Pair[string, int]

type (
	send chan<- int
	recv <-chan int
	both chan int
)

const (
	// A is documented.
	A = iota // and commented
	B
)

var x, y int = 1, 2

/* a free comment */

func (p *Pair[K, V]) Get() (k K, v V) { return p.Key, p.Value }

func variadic(xs ...int) int { return len(xs) }

func everything(m map[string][]int, ch chan int, arr [4]int) (result int) {
	var local = [...]int{1, 2, 3}
	_ = arr[len(local)-1]
	s := local[1:2]
	s3 := local[0:1:2]
	f := func(a, b int) int { return a &^ b }
	result = f(x, y) + variadic(s...) + len(s3) + -x + *(&y)
	result += 'c' + 0x1F + int(1.5e3) + int(2i*2i)
	_ = m["k"][0]
	_ = Pair[string, int]{Key: "a", Value: 1}
	_ = struct{ a int }{a: 1}
	_ = []int{1, 2}
	_ = fmt.Sprint(HasPrefix("ab", `a`))
	var i interface{} = 1
	if n, ok := i.(int); ok {
		result++
	} else if n > 0 {
		result--
	} else {
		result = 0
	}
	switch v := i.(type) {
	case int, string:
		_ = v
	default:
	}
	switch {
	case result > 1:
		fallthrough
	case result < 0:
		result = 1
	}
	go func() { ch <- 1 }()
	defer close(ch)
	select {
	case v := <-ch:
		result = v
	case ch <- 2:
	default:
	}
	for i := 0; i < 3; i++ {
		if i == 1 {
			continue
		}
		break
	}
	for k, v := range m {
		_, _ = k, v
	}
	for range 3 {
	}
	for {
		goto end
	}
end:
	{
		if result > 100 {
			goto done
		}
	}
	return
done:
	;
	return 1
}

func labelAtEnd() {
	goto x
x:
}
