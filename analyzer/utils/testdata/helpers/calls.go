package helpers

import (
	"bufio"
	"fmt"
	"strings"
	"unsafe"
)

type T struct{ fn func() }

func (t *T) M() {}

func (T) N() {}

func (_ T) O() {}

type G[X any] struct{}

func (g *G[X]) Get() {}

type W = bufio.Writer

func foo() {}

func calls(w *bufio.Writer, p []byte, err error, t T, g *G[int], s []int, aw *W, st fmt.Stringer) {
	_ = len(s)
	fmt.Println()
	w.Write(p)
	foo()
	_ = err.Error()
	t.fn()
	t.M()
	g.Get()
	_ = unsafe.Sizeof(s)
	func() {}()
	(foo)()
	_ = strings.ToUpper("a")
	fs := []func(){foo}
	fs[0]()
	_ = int(3)
	aw.Flush()
	_ = st.String()
	var sb strings.Builder
	sb.WriteString("x")
}
