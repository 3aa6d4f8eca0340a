package loader

import (
	"go/types"
	"strings"

	"golang.org/x/tools/go/packages"
	"golang.org/x/tools/go/ssa"

	"quarlo.dev/frontend/snapshot"
)

// SSAMode is the builder mode of every load. Debug references, which the
// rules read back as the source expressions that values stand for, are
// switched on package by package (see wantsDebugRefs).
const SSAMode = ssa.BuilderMode(0)

// SanityChecks adds the SSA package's consistency checks of every built
// function to SSAMode. They print each function and check its dominator
// tree, a quarter of a load's time, so only the front end's own tests and
// the differential oracle turn them on, to catch construction faults.
var SanityChecks = false

func buildMode() ssa.BuilderMode {
	if SanityChecks {
		return SSAMode | ssa.SanityCheckFunctions
	}
	return SSAMode
}

// BuildSSA creates one SSA program for the loaded packages and builds every
// function body. A root package gets a body for each of its functions; the
// packages it imports are created from their types alone, without bodies.
// The result holds one SSA package per root, in order, nil where the root
// has no types or has type errors (itself or in a dependency), for which
// the builder cannot be trusted.
func BuildSSA(roots []*packages.Package) (*ssa.Program, []*ssa.Package) {
	var prog *ssa.Program
	if len(roots) > 0 {
		prog = ssa.NewProgram(roots[0].Fset, buildMode())
	} else {
		prog = ssa.NewProgram(nil, buildMode())
	}
	fromSyntax := map[*types.Package]bool{}
	for _, p := range roots {
		if buildable(p) {
			fromSyntax[p.Types] = true
		}
	}
	created := map[*types.Package]bool{}
	// Building a package calls the initialisers of its direct imports, so
	// those must exist first; indirect ones are never named by its code.
	for _, p := range roots {
		if !buildable(p) {
			continue
		}
		for _, imp := range p.Types.Imports() {
			if !fromSyntax[imp] && !created[imp] {
				created[imp] = true
				prog.CreatePackage(imp, nil, nil, true)
			}
		}
	}
	pkgs := make([]*ssa.Package, len(roots))
	for i, p := range roots {
		if buildable(p) {
			pkgs[i] = prog.CreatePackage(p.Types, p.Syntax, p.TypesInfo, true)
			pkgs[i].SetDebugMode(wantsDebugRefs(p))
		}
	}
	// One package after the other, in root order: the builder keeps the
	// first of several identical instantiations it meets, and a parallel
	// build would let the fastest package decide which one that is.
	for _, pkg := range pkgs {
		if pkg != nil {
			pkg.Build()
		}
	}
	return prog, pkgs
}

// wantsDebugRefs reports whether p's functions are built with debug
// references. The only reader of debug references is the overwritten-value
// rule, which skips _test.go files; the parameter rule asks only whether a
// value has referrers other than debug references, which their absence
// does not change. So a package whose analysed files are all test files (an
// external test package, or a test variant, whose other files are analysed
// from the package itself) gets none: on golang.org/x/tools that is a
// quarter of the debug references, which are a third of all instructions.
func wantsDebugRefs(p *packages.Package) bool {
	for _, f := range p.Syntax {
		name := p.Fset.File(f.Pos()).Name()
		if !strings.HasSuffix(name, "_test.go") && !snapshot.AnalysedElsewhere(p.ID, name) {
			return true
		}
	}
	return false
}

// buildable reports whether SSA can be built from p's syntax.
func buildable(p *packages.Package) bool {
	return p.Types != nil && p.TypesInfo != nil && !p.IllTyped
}
