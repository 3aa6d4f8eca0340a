package ssaoracle

import (
	"bufio"
	"cmp"
	"flag"
	"fmt"
	"go/ast"
	"go/types"
	"io"
	"slices"

	"golang.org/x/tools/go/packages"
	"golang.org/x/tools/go/ssa"

	"quarlo.dev/frontend/oracle"
	"quarlo.dev/frontend/snapshot"
)

// Usage is the command line of the ssa command.
const Usage = "quarlo-golang-oracle ssa DIR | ssa -kinds"

// Run implements the ssa command: it loads the module in DIR exactly as the
// front end does and prints the digest of every function that has a body,
// in key order:
//
//	func KEY
//	digest lines
//	end
//
// With -kinds it prints the instruction kinds of the snapshot instead, one
// "number name" line each.
func Run(args []string, stdout, stderr io.Writer) int {
	flags := flag.NewFlagSet("ssa", flag.ContinueOnError)
	flags.SetOutput(stderr)
	kinds := flags.Bool("kinds", false, "print the snapshot's instruction kinds")
	if err := flags.Parse(args); err != nil {
		return 2
	}
	out := bufio.NewWriterSize(stdout, 1<<20)
	if *kinds {
		if flags.NArg() != 0 {
			fmt.Fprintln(stderr, "usage:", Usage)
			return 2
		}
		for i, name := range snapshot.SSAInstrKinds {
			if name != "" {
				fmt.Fprintf(out, "%d %s\n", i, name)
			}
		}
		return oracle.Finish(out, stderr)
	}
	if flags.NArg() != 1 {
		fmt.Fprintln(stderr, "usage:", Usage)
		return 2
	}
	in := oracle.Load(flags.Arg(0), stderr)
	if in == nil {
		return 1
	}
	for _, fn := range SourceFunctions(in.SSA, in.Roots, in.SSAPackages) {
		fmt.Fprintf(out, "func %s\n", Key(in.Fset, fn))
		for _, line := range Digest(in.Fset, fn) {
			fmt.Fprintln(out, line)
		}
		fmt.Fprintln(out, "end")
	}
	return oracle.Finish(out, stderr)
}

// SourceFunctions lists, sorted by key, the functions with bodies that the
// analyzer sees (see snapshot.BodyElsewhere): those declared in the roots' files, the package
// initialisers, the implementations of the method sets of the roots' named
// types, and, transitively, their anonymous functions and every function
// that their instructions name.
func SourceFunctions(prog *ssa.Program, roots []*packages.Package, pkgs []*ssa.Package) []*ssa.Function {
	sources := map[*ssa.Package]*packages.Package{}
	for i, pkg := range pkgs {
		if pkg != nil {
			sources[pkg] = roots[i]
		}
	}
	seen := map[*ssa.Function]bool{}
	var work []*ssa.Function
	add := func(fn *ssa.Function) {
		// A body that the snapshot leaves out is neither listed nor followed.
		if fn != nil && !seen[fn] && !snapshot.BodyElsewhere(prog.Fset, sources, fn) {
			seen[fn] = true
			work = append(work, fn)
		}
	}
	for i, pkg := range pkgs {
		if pkg == nil {
			continue
		}
		add(pkg.Func("init"))
		for _, f := range roots[i].Syntax {
			declaredFunctions(prog, roots[i].TypesInfo, f, add)
		}
		for _, m := range pkg.Members {
			if t, ok := m.(*ssa.Type); ok {
				methodSets(prog, t.Type(), add)
			}
		}
	}
	for i := 0; i < len(work); i++ {
		fn := work[i]
		for _, anon := range fn.AnonFuncs {
			add(anon)
		}
		var buf [16]*ssa.Value
		for _, b := range fn.Blocks {
			for _, instr := range b.Instrs {
				for _, op := range instr.Operands(buf[:0]) {
					if callee, ok := (*op).(*ssa.Function); ok {
						add(callee)
					}
				}
			}
		}
	}
	var list []*ssa.Function
	for _, fn := range work {
		if len(fn.Blocks) > 0 {
			list = append(list, fn)
		}
	}
	fset := prog.Fset
	slices.SortStableFunc(list, func(a, b *ssa.Function) int { return cmp.Compare(Key(fset, a), Key(fset, b)) })
	return list
}

// declaredFunctions adds the function of every declaration of f.
func declaredFunctions(prog *ssa.Program, info *types.Info, f *ast.File, add func(*ssa.Function)) {
	for _, decl := range f.Decls {
		fd, ok := decl.(*ast.FuncDecl)
		if !ok {
			continue
		}
		if obj, ok := info.Defs[fd.Name].(*types.Func); ok {
			add(prog.FuncValue(obj))
		}
	}
}

// methodSets adds the implementations of the methods of t and of *t.
func methodSets(prog *ssa.Program, t types.Type, add func(*ssa.Function)) {
	for _, typ := range []types.Type{t, types.NewPointer(t)} {
		if types.IsInterface(typ) {
			continue
		}
		for sel := range prog.MethodSets.MethodSet(typ).Methods() {
			add(prog.MethodValue(sel))
		}
	}
}
