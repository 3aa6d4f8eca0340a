package flow

import "fmt"

// String is declared in this file on a type of types.go.
func (p *pair) String() string { return fmt.Sprintf("%d,%d", p.left, p.right) }

func (p pair) swap() pair { return pair{p.right, p.left} }

type embeds struct {
	*pair
	label string
}

func useEmbeds(e embeds) string {
	f := e.swap
	_ = f()
	return e.String() + e.label
}

// _ is built like any function although no member holds it, as the
// compile-time checks of generated code are.
func _() {
	var x [1]struct{}
	_ = x[compute()-1]
}
