package snippets

import "fmt"

type point struct{ x, y int }

func operators(a, b, c, x, y int, ch chan int, p *int, ok bool) {
	_ = a*b+c
	_ = a * b * c
	_ = a+b+c
	_ = a*b + c*x
	_ = (a+b)*c
	_ = - -x
	_ = -(-x)
	_ = x+-y
	_ = x - -y
	_ = a&^b
	_ = a & ^b
	_ = a &^ ^b
	_ = <-ch
	_ = x / *p
	_ = !ok && !!ok
	_ = a<<2|b>>1
	_ = a == b || a != c && x < y
	_ = a <= b == (c >= x)
	_ = ^x
	_ = +x
	_ = &point{1, 2}
	_ = *p
	_ = a+
		b
	_ = ok ||
		b ==
			c
}

func calls(a, b int, xs []int) {
	fmt.Println( a ,b )
	fmt.Println(a+b, a*b, a - b)
	fmt.Println(append([]any{xs}, 1)...)
	fmt.Println(
		a,
		b,
	)
	fmt.Println(a,
		b)
	fmt.Println(a, b,
		a+b, a*b+1,
	)
	fmt.Printf("%d %d\n",
		a, b)
	f := func(int, ...int) {}
	f(a, xs...,
	)
	_ = (func())(nil)
	_ = (<-chan int)(nil)
	_ = (chan<- int)(nil)
	_ = fmt.
		Sprint(a)
}

func indexing(xs []int, m map[string]int, s string, i, j, k int) {
	_ = xs[i]
	_ = xs[i+1]
	_ = xs[i:j]
	_ = xs[i+1 : j]
	_ = xs[i : j+1]
	_ = xs[:j+1]
	_ = xs[i+1:]
	_ = xs[i:j:k]
	_ = xs[i+1 : j : k]
	_ = xs[:]
	_ = s[len(s)-1:]
	_ = m["key"]
	_ = xs[xs[i]+xs[j]]
	var v any = xs
	_ = v.([]int)
	switch v.(type) {
	}
}

func literals() {
	_ = 0x1F + 0o17 + 0b101 + 1_000
	_ = 1.5e3 + .5 + 1.
	_ = 3i
	_ = 'a'
	_ = "str\t\"quoted\""
	_ = `raw
  multi	line   
string`
	_ = []int{1, 2, 3}
	_ = []int{
		1,
		2,
	}
	_ = []int{1, 2,
		3, 4}
	_ = map[string]int{"a": 1, "bb": 2}
	_ = map[string]int{
		"a":     1,
		"bbbbb": 2,
		"cc": 3,
	}
	_ = map[string]point{
		"origin": {0, 0},
		"unit": {x: 1, y: 1},
	}
	_ = [...]string{0: "zero", 5: "five"}
	_ = [][]int{{1}, {2, 3}, {}}
	_ = struct {
		a int
		b string
	}{1, "x"}
	_ = point{
		x: 1,

		y: 2,
	}
	_ = []point{
		{1, 2},
		{x: 3, y: 4},
	}
}

func funcLits() {
	_ = func() {}
	_ = func() int { return 1 }
	_ = func(a, b int) (int, error) { return a + b, nil }
	_ = func(a int) int {
		return a
	}
	_ = func(x int) { if x > 0 { println(x) } }
	f := func(n int) func() int { return func() int { return n } }
	_ = f
	defer func() { recover() }()
	go func(c chan int) { c <- 1 }(make(chan int))
}

func types() {
	var _ struct{}
	var _ struct{ a int }
	var _ struct {
		a, b int
		c    string `json:"c"`
		point
		*config
	}
	var _ interface{}
	var _ interface{ String() string }
	var _ interface {
		fmt.Stringer
		Len() int
		Less(i, j int) bool
	}
	var _ map[string][]*int
	var _ chan<- int
	var _ <-chan int
	var _ chan (<-chan int)
	var _ func(int, string) (bool, error)
	var _ func(a, b int, rest ...string) bool
	var _ [4]int
	var _ []func()
}
