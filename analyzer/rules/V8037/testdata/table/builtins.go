package table

func builtins(a, b []int, x int) (int, int) {
	copy(a, a) // want V8037:1 "The 'a' argument was passed to 'builtin\.copy' function several times\. .*"
	copy(a, b)
	return min(x, x), max(x, 1) // want V8037:1 "The 'x' argument was passed to 'builtin\.min' function several times\. .*"
}
