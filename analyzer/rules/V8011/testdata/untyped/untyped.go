package untyped

// missing is never declared: without an object the operands are not the same.
func unresolved() {
	missing -= missing
}
