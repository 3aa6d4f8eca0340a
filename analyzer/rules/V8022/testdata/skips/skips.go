package skips

// Exported functions belong to an API.
func Exported(a, b int) int {
	x := a
	return x
}

// main is not called by the program's code.
func main(a, b int) int {
	x := a
	return x
}

// Passed as a value: the signature is imposed by the caller.
func callback(a, b int) int {
	x := a
	return x
}

func apply(f func(int, int) int) int { return f(1, 2) }

var applied = apply(callback)

// Three or more unused parameters: a stub in the making.
func three(a, b, c, d int) int {
	x := a
	return x
}

// Nothing used at all.
func none(a, b int) int {
	x := 1
	return x
}

// Conventional names.
func withContext(n int, ctx string) int {
	x := n
	return x
}

func withConfig(n int, cfg string) int {
	x := n
	return x
}

func withOptions(n int, opts string) int {
	x := n
	return x
}

// A conventional type name, and a blank parameter.
type appLogger struct{}

func withLogger(n int, l *appLogger, _ string) int {
	x := n
	return x
}
