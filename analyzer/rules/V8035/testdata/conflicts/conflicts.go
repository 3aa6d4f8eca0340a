package conflicts

import "example.com/conflicts/model"

type A interface{ Get() int }
type B interface{ Get() string }
type C interface {
	Get() int
	Put()
}

func assertions(a A) {
	_ = a.(B) // want V8035:1 `Type assertion is always false\. Check the 'conflicts\.A' and 'conflicts\.B' interfaces, as they contain the 'Get' methods with incompatible signatures\.`
	_ = a.(C)
	_, _ = a.(interface{ Get() model.T }) // want V8035:1 `Type assertion is always false\. Check the 'conflicts\.A' and 'interface\{Get\(\) T\}' interfaces, as they contain the 'Get' methods with incompatible signatures\.`
	var g model.Getter
	_ = g.(B) // want V8035:1 `Type assertion is always false\. Check the 'model\.Getter' and 'conflicts\.B' interfaces, as they contain the 'Get' methods with incompatible signatures\.`
	_ = g.(A)
}

type impl struct{}

func (impl) Get() int { return 0 }
func (impl) Put()     {}

func switches(a A) {
	switch a.(type) {
	case C:
	case B:
	}
	switch v := a.(type) {
	case impl:
		_ = v
	case B: // want V8035:1 `Type assertion is always false\. Check the 'conflicts\.A' and 'conflicts\.B' interfaces, .*'Get' methods.*`
	case interface{ Get() bool }, C: // want V8035:1 `Type assertion is always false\. Check the 'conflicts\.A' and 'interface\{Get\(\) bool\}' interfaces, .*'Get' methods.*`
	case twoOther:
	}
}

type two interface {
	Get() int
	Set(int)
}
type twoOther interface {
	Get() string
	Set(string)
}
type three interface {
	Get() int
	Put(int)
	Set(int)
}
type threeOther interface {
	Get() string
	Put(string)
	Set(string)
}
type four interface {
	Get() int
	Put(int)
	Set(int)
	Take() int
}
type fourOther interface {
	Get() string
	Put(string)
	Set(string)
	Take() string
}

func lists(t2 two, t3 three, t4 four) {
	_ = t2.(twoOther)   // want V8035:1 `Type assertion is always false\. Check the 'conflicts\.two' and 'conflicts\.twoOther' interfaces, as they contain the 'Get' and 'Set' methods with incompatible signatures\.`
	_ = t3.(threeOther) // want V8035:1 `Type assertion is always false\. Check the 'conflicts\.three' and 'conflicts\.threeOther' interfaces, as they contain the 'Get', 'Put', and 'Set' methods with incompatible signatures\.`
	_ = t4.(fourOther)  // want V8035:1 `Type assertion is always false\. Check the 'conflicts\.four' and 'conflicts\.fourOther' interfaces, as they contain methods with incompatible signatures\.`
}

// Embedded methods count; an asserted interface's extra methods do not.
type embedsB interface {
	B
	Close() error
}

func embedded(a A, e embedsB) {
	_ = a.(embedsB) // want V8035:1 `Type assertion is always false\. Check the 'conflicts\.A' and 'conflicts\.embedsB' interfaces, as they contain the 'Get' methods with incompatible signatures\.`
	_ = e.(A)       // want V8035:1 `Type assertion is always false\. Check the 'conflicts\.embedsB' and 'conflicts\.A' interfaces, as they contain the 'Get' methods with incompatible signatures\.`
}

// Unexported methods of another package are other methods.
type hidden interface{ get() string }

type hiddenToo interface{ get() bool }

func unexported(h model.Hidden, mine hidden) {
	_ = h.(hidden)
	_ = mine.(hiddenToo) // want V8035:1 `Type assertion is always false\. Check the 'conflicts\.hidden' and 'conflicts\.hiddenToo' interfaces, as they contain the 'get' methods with incompatible signatures\.`
}

// The methods of an instantiated generic interface are not compared.
type Box[T any] interface{ Get() T }

func instances(b Box[string], a A) {
	_ = b.(A)
	_ = a.(Box[string])
}

// A variadic parameter is not a slice parameter.
type variadic interface{ Get(xs ...int) int }
type sliced interface{ Get(xs []int) int }

func parameters(v variadic) {
	_ = v.(sliced) // want V8035:1 `Type assertion is always false\. Check the 'conflicts\.variadic' and 'conflicts\.sliced' interfaces, as they contain the 'Get' methods with incompatible signatures\.`
}
