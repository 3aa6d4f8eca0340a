package astutil

import (
	"bytes"
	"fmt"
	"sync"
)

// In each mod_ function the first argument of the first use call is the
// target, and the span runs over the statements after that call up to the
// next statement that calls use, or to the end of the body. In a block_
// function the span is the one block after the first use call.

func setInt(*int)            {}
func setAny(any)             {}
func setMany(...*int)        {}
func pass(p *int) *int       { return p }
func apply(func())           {}
func refresh()               {}
func newInt() *int           { return nil }
func pair() (int, error)     { return 0, nil }

type rec struct{ f, g int }

func (*rec) m() {}

type obj struct{}

func (obj) refresh() {}

func mod_assign() {
	x := 0
	use(x)
	x = 1
}

func mod_inc() {
	x := 0
	use(x)
	x++
}

func mod_addAssign() {
	x := 0
	use(x)
	x += 2
}

func mod_redeclare() {
	x := 0
	use(x)
	x, err := pair()
	use(err)
}

func mod_otherVariable() {
	x, y := 0, 0
	use(x)
	y = 1
	use(y)
}

func mod_afterSpan() {
	x := 0
	use(x)
	println()
	use()
	x = 1
}

func mod_pointerParam() {
	x := 0
	use(x)
	setInt(&x)
}

func mod_interfaceParam() {
	x := 0
	use(x)
	setAny(&x)
}

func mod_interfaceParamValue() {
	x := 0
	use(x)
	setAny(x)
}

func mod_sscan() {
	x, s := 0, "1"
	use(x)
	fmt.Sscan(s, &x)
}

func mod_sscanMore() {
	x, y, s := 0, 0, "1 2"
	use(x)
	fmt.Sscan(s, &y, &x)
}

func mod_variadicPointers() {
	x := 0
	use(x)
	setMany(&x)
}

func mod_conversion() {
	x := 0
	use(x)
	setInt((*int)(&x))
}

func mod_nestedCall() {
	x := 0
	use(x)
	setInt(pass(&x))
}

func mod_reset() {
	var x bytes.Buffer
	use(x)
	x.Reset()
}

func mod_field() {
	var s rec
	use(s.f)
	s.f = 1
}

func mod_otherField() {
	var s rec
	use(s.f)
	s.g = 1
}

func mod_fieldMethod() {
	var s struct{ f rec }
	use(s.f)
	s.f.m()
}

func mod_lock() {
	var mu sync.RWMutex
	x := 0
	use(x)
	mu.Lock()
	use(mu.TryLock())
}

func mod_wait() {
	var wg sync.WaitGroup
	x := 0
	use(x)
	wg.Wait()
}

func mod_rlock() {
	var mu sync.RWMutex
	x := 0
	use(x)
	mu.RLock()
	use(mu.TryLock())
}

func mod_plainCall() {
	x := 0
	use(x)
	refresh()
}

func mod_methodCall() {
	var o obj
	x := 0
	use(x)
	o.refresh()
}

func mod_functionArgument() {
	x := 0
	use(x)
	apply(refresh)
}

func mod_receive() {
	done := make(chan int)
	x := 0
	use(x)
	<-done
}

func mod_index() {
	a := []int{1, 2}
	i, j := 0, 1
	use(a[i])
	a[j] = 0
}

func mod_parenCallee() {
	x := 0
	use(x)
	setAny((newInt)())
}

func mod_funcLiteral() {
	x := 0
	use(x)
	apply(func() { x = 2 })
}

func block_nestedFunc() {
	x := 0
	use(x)
	{
		if true {
			apply(func() { x++ })
		}
	}
}

func block_other() {
	x, y := 0, 0
	use(x)
	{
		y++
	}
	x++
}
