package snapshot

import "testing"

// The analyzer decides by the same names which files of a package it
// analyses (analyzer/core/jobs.cpp); the two must agree, or a file would be
// analysed without its type information.
func TestAnalysedElsewhere(t *testing.T) {
	for _, c := range []struct {
		id, file string
		want     bool
	}{
		{"example.com/p [example.com/p.test]", "/m/p/p.go", true},
		{"example.com/p [example.com/p.test]", "/m/p/p_test.go", false},
		{"example.com/p", "/m/p/p.go", false},
		{"example.com/p.test", "/cache/testmain.go", false},
		{"example.com/p_test [example.com/p.test]", "/m/p/x_test.go", false},
		{"example.com/p [example.com/q.test]", "/m/p/p.go", false},
	} {
		if got := AnalysedElsewhere(c.id, c.file); got != c.want {
			t.Errorf("AnalysedElsewhere(%q, %q) = %v, want %v", c.id, c.file, got, c.want)
		}
	}
}
