package loader

import (
	"strings"

	"golang.org/x/tools/go/packages"
)

// withoutTestMains drops the test main packages that the go command makes
// up for every package with tests ("p.test", package main, whose one file
// it generates into the build cache): no user file is in them, so no job
// would read their trees, types or SSA.
func withoutTestMains(pkgs []*packages.Package) []*packages.Package {
	kept := pkgs[:0:0]
	for _, p := range pkgs {
		if !isTestMain(p) {
			kept = append(kept, p)
		}
	}
	return kept
}

// isTestMain reports whether p is a test main package: named main, with an
// ID ending in ".test", and none of its files a Go source file of the user's.
func isTestMain(p *packages.Package) bool {
	if p.Name != "main" || !strings.HasSuffix(p.ID, ".test") {
		return false
	}
	for _, f := range p.GoFiles {
		if strings.HasSuffix(f, ".go") {
			return false
		}
	}
	return true
}
