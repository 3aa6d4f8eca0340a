package examples

import "fmt"

// The format items and the argument numbers they use.
func uses(a, b, c int, x float64) {
	_ = fmt.Sprintf("%d %v", a, b)       // uses 1 and 2
	_ = fmt.Sprintf("%[2]d %[1]d", a, b) // uses 2 and 1
	_ = fmt.Sprintf("%*d", a, b)         // a width from argument 1, the value 2
	_ = fmt.Sprintf("%[3]*.[2]*[1]f", x, b, c)
	_ = fmt.Sprintf("100%%")

	_ = fmt.Sprintf("%d %s", a)          // want V8013:1 ".* Expected: 2, present: 1\."
	_ = fmt.Sprintf("%[2]d %[1]d", a)    // want V8013:1 ".* Expected: 2, present: 1\."
	_ = fmt.Sprintf("%*d", a)            // want V8013:1 ".* Expected: 2, present: 1\."
	_ = fmt.Sprintf("%[3]*.[2]*[1]f", x) // want V8013:1 ".* Expected: 3, present: 1\."
	_ = fmt.Sprintf("100%%", a)          // want V8013:1 ".* Expected: 0, present: 1\."
}

// A "%" with no verb letter after it: the format is not read.
func rejected(a int) {
	_ = fmt.Sprintf("%d%", a, a)
}

// Escapes are not interpreted, and the items after an index go on from the
// argument after it.
func continued(a, b, c int) {
	_ = fmt.Sprintf("\x25d %d", a)           // the escaped "%" is not an item
	_ = fmt.Sprintf("%[2]*d", a, b, c)       // want V8013:2 ".*Indexes of ignored arguments 1\."
	_ = fmt.Sprintf("%[2]*d %d", a, b, c, a) // want V8013:2 ".*Indexes of ignored arguments 1\."
	_ = fmt.Sprintf("%[2]*d %d", a, b, c)    // want V8013:1 ".* Expected: 4, present: 3\."
}
