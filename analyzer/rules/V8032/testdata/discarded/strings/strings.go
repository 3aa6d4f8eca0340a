// Package strings is a package of this module that shares a name with the
// standard library's.
package strings

// TrimSpace returns s.
func TrimSpace(s string) string { return s }
