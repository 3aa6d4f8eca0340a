package snapshot

import (
	"go/token"
	"strings"

	"golang.org/x/tools/go/packages"
	"golang.org/x/tools/go/ssa"
)

// A package with tests in its own directory is loaded twice: as itself and
// as its test variant ("p [p.test]"), which adds the _test.go files. The
// analyzer analyses the package's other files from the package itself, so
// the variant carries neither their type information nor the bodies of the
// functions they declare, which would be written and read a second time for
// nothing. The variant's types stay whole (an in-package test file may add
// methods to a type of the package), and so do its test files.

// IsTestVariant reports whether id names the test variant of a package:
// "p [p.test]", not an external test package ("p_test [p.test]") nor a
// package compiled again for another's tests ("q [p.test]").
func IsTestVariant(id string) bool {
	first, rest, ok := strings.Cut(id, " ")
	if !ok {
		return false
	}
	second, _, _ := strings.Cut(rest, " ")
	return strings.Contains(second, first+".test")
}

// AnalysedElsewhere reports whether the file named name, of the loaded
// package with ID id, is analysed from another package of the load.
func AnalysedElsewhere(id, name string) bool {
	return IsTestVariant(id) && !strings.HasSuffix(name, "_test.go")
}

// BodyElsewhere reports whether fn is declared in a file that is analysed
// from another package than fn's: its body is left out. sources gives the
// loaded package of each SSA package built from syntax. An instantiation
// goes with its generic function; synthetic functions without syntax keep
// their bodies.
func BodyElsewhere(fset *token.FileSet, sources map[*ssa.Package]*packages.Package, fn *ssa.Function) bool {
	if fn.Syntax() == nil {
		return false
	}
	pkg := fn.Pkg
	if origin := fn.Origin(); origin != nil {
		pkg = origin.Pkg
	}
	src := sources[pkg]
	if src == nil || !IsTestVariant(src.ID) {
		return false
	}
	f := fset.File(fn.Syntax().Pos())
	return f != nil && AnalysedElsewhere(src.ID, f.Name())
}
