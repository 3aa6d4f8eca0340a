package snapshot

import "golang.org/x/tools/go/ssa"

// SSAPlanForTest lists what the SSA records of in number, in their order:
// the packages, the functions and the globals.
func SSAPlanForTest(in *Input) []string {
	graph := &TypeGraph{loadedAs: loadedIDs(packageOrder(in.Roots))}
	plan := planSSA(in.SSA, in.SSAPackages, in.Roots, graph.comparePackages, func(*ssa.Function) bool { return false })
	var list []string
	for _, p := range plan.pkgs {
		list = append(list, "package "+p.Pkg.Path())
	}
	for _, fn := range plan.funcs {
		list = append(list, "func "+fn.String())
	}
	for _, g := range plan.globals {
		list = append(list, "global "+g.String())
	}
	return list
}
