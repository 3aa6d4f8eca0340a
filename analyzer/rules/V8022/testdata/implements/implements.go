// The unexported method names of the interfaces are gathered once per
// process, from the first package analysed; this fixture's case name comes
// first so that, when all the fixtures run in one process, it is this one.
package implements

type handler interface {
	handle(code int, body string) int
}

type embedding interface {
	handler
	Close() error
}

// handle implements handler: its signature is not its own choice.
type plain struct{}

func (plain) handle(code int, body string) int {
	n := code
	return n
}

// A function of the same name is left alone too.
func handle(code int, body string) int {
	n := code
	return n
}

// Exported and embedded methods are not gathered.
type wrapped struct{}

func (wrapped) Close(code int, body string) error {
	_ = code
	return nil
}

func (wrapped) compose(code int, body []byte) int { // want V8022:3 `The "body" parameter is not used inside the method\.`
	n := code
	return n
}

var _ embedding
var _ handler = plain{}
