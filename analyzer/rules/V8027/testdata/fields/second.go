package fields

// A second file of the package has a fresh record of what was reported.
func again(a, b point) bool {
	return a.x == b.x && a.y == b.y && a.z == b.y // want V8027:1
}
