package snapshot

import (
	"cmp"
	"fmt"
	"go/ast"
	"go/token"
	"go/types"
	"slices"

	"golang.org/x/tools/go/packages"
	"golang.org/x/tools/go/ssa"
)

// ssaPlan numbers everything the SSA sections refer to before any of them
// is written: packages, functions, globals and syntax nodes.
type ssaPlan struct {
	prog        *ssa.Program
	pkgs        []*ssa.Package
	pkgIndex    map[*ssa.Package]uint64
	fromSyntax  map[*ssa.Package]bool
	funcs       []*ssa.Function
	funcIndex   map[*ssa.Function]uint64
	globals     []*ssa.Global
	globalIndex map[*ssa.Global]uint64
	// nodes holds every syntax node that a function or instruction names,
	// with its place in the syntax sections once indexNodes has run.
	nodes map[ast.Node]nodeRef
	// referenced lists, per package built from types alone, the members
	// that the program's code names.
	referenced map[*ssa.Package][]ssa.Member
	// bodyElsewhere tells the functions whose bodies are left out.
	bodyElsewhere func(*ssa.Function) bool
}

// nodeRef places a node: the index of its syntax section and its pre-order
// index in that tree.
type nodeRef struct {
	syntax uint64
	index  uint64
	found  bool
}

// planSSA numbers the packages (roots first, in root order, then the
// imported ones by path) and collects the functions: the members of the
// packages built from syntax, the implementations of their named types'
// method sets, every function declared in their files (which reaches the
// methods of generic types and the functions named "_" that neither
// members nor method sets hold), and then, until none is left, the
// anonymous functions and the functions and globals that instructions
// name, except those in the bodies that bodyElsewhere leaves out. sources
// holds the loaded package of each root; comparePackages orders the
// imported packages.
func planSSA(prog *ssa.Program, roots []*ssa.Package, sources []*packages.Package, comparePackages func(a, b *types.Package) int, bodyElsewhere func(*ssa.Function) bool) *ssaPlan {
	p := &ssaPlan{
		bodyElsewhere: bodyElsewhere,
		prog:          prog,
		pkgIndex:      map[*ssa.Package]uint64{},
		fromSyntax:    map[*ssa.Package]bool{},
		funcIndex:     map[*ssa.Function]uint64{},
		globalIndex:   map[*ssa.Global]uint64{},
		nodes:         map[ast.Node]nodeRef{},
		referenced:    map[*ssa.Package][]ssa.Member{},
	}
	for _, pkg := range roots {
		if pkg != nil {
			p.fromSyntax[pkg] = true
			p.addPackage(pkg)
		}
	}
	others := prog.AllPackages()
	slices.SortFunc(others, func(a, b *ssa.Package) int { return comparePackages(a.Pkg, b.Pkg) })
	for _, pkg := range others {
		p.addPackage(pkg)
	}
	for _, pkg := range p.pkgs {
		if !p.fromSyntax[pkg] {
			continue
		}
		for _, m := range sortedMembers(pkg) {
			switch m := m.(type) {
			case *ssa.Function:
				p.addFunction(m)
			case *ssa.Global:
				p.addGlobal(m)
			case *ssa.Type:
				for _, mv := range methodValues(prog, m) {
					p.addFunction(mv.fn)
				}
			}
		}
	}
	for i, pkg := range roots {
		if pkg != nil && i < len(sources) {
			p.addDeclaredFunctions(sources[i])
		}
	}
	for i := 0; i < len(p.funcs); i++ {
		if !bodyElsewhere(p.funcs[i]) {
			p.scanFunction(p.funcs[i])
		}
	}
	return p
}

func (p *ssaPlan) addPackage(pkg *ssa.Package) {
	if _, ok := p.pkgIndex[pkg]; ok {
		return
	}
	p.pkgIndex[pkg] = uint64(len(p.pkgs))
	p.pkgs = append(p.pkgs, pkg)
}

func (p *ssaPlan) addFunction(fn *ssa.Function) {
	if fn == nil {
		return
	}
	if _, ok := p.funcIndex[fn]; ok {
		return
	}
	p.funcIndex[fn] = uint64(len(p.funcs))
	p.funcs = append(p.funcs, fn)
	p.noteMember(fn.Pkg, fn)
	if n := fn.Syntax(); n != nil {
		p.nodes[n] = nodeRef{}
	}
}

func (p *ssaPlan) addGlobal(g *ssa.Global) {
	if _, ok := p.globalIndex[g]; ok {
		return
	}
	p.globalIndex[g] = uint64(len(p.globals))
	p.globals = append(p.globals, g)
	p.noteMember(g.Pkg, g)
}

// noteMember records a package-level function or global of a package built
// from types, whose member table lists only what the code names.
func (p *ssaPlan) noteMember(pkg *ssa.Package, m ssa.Member) {
	if pkg == nil || p.fromSyntax[pkg] {
		return
	}
	if pkg.Members[m.Name()] == m {
		p.referenced[pkg] = append(p.referenced[pkg], m)
	}
}

// addDeclaredFunctions adds the function of every function declaration of
// src's files.
func (p *ssaPlan) addDeclaredFunctions(src *packages.Package) {
	for _, f := range src.Syntax {
		for _, decl := range f.Decls {
			fd, ok := decl.(*ast.FuncDecl)
			if !ok {
				continue
			}
			if obj, ok := src.TypesInfo.Defs[fd.Name].(*types.Func); ok {
				p.addFunction(p.prog.FuncValue(obj))
			}
		}
	}
}

// scanFunction adds the anonymous functions of fn and every function and
// global its instructions name, and notes the syntax nodes they stand for.
func (p *ssaPlan) scanFunction(fn *ssa.Function) {
	for _, anon := range fn.AnonFuncs {
		p.addFunction(anon)
	}
	var buf [16]*ssa.Value
	for _, b := range fn.Blocks {
		for _, instr := range b.Instrs {
			for _, op := range instr.Operands(buf[:0]) {
				switch v := (*op).(type) {
				case *ssa.Function:
					p.addFunction(v)
				case *ssa.Global:
					p.addGlobal(v)
				}
			}
			switch instr := instr.(type) {
			case *ssa.DebugRef:
				p.nodes[instr.Expr] = nodeRef{}
			case *ssa.Select:
				for _, st := range instr.States {
					if st.DebugNode != nil {
						p.nodes[st.DebugNode] = nodeRef{}
					}
				}
			}
		}
	}
}

// indexNodes finds every noted node in the syntax trees: syntaxIndex gives
// the section index of a tree, and fset the file of a position.
func (p *ssaPlan) indexNodes(fset *token.FileSet, trees map[*token.File]*ast.File, syntaxIndex map[*ast.File]uint64) error {
	wanted := map[*ast.File]bool{}
	for n := range p.nodes {
		tf := fset.File(n.Pos())
		if f := trees[tf]; f != nil {
			wanted[f] = true
		}
	}
	for f := range wanted {
		section, ok := syntaxIndex[f]
		if !ok {
			continue
		}
		var index uint64
		ast.Inspect(f, func(n ast.Node) bool {
			if n == nil {
				return false
			}
			if _, ok := p.nodes[n]; ok {
				p.nodes[n] = nodeRef{syntax: section, index: index, found: true}
			}
			index++
			return true
		})
	}
	for n, ref := range p.nodes {
		if !ref.found {
			return fmt.Errorf("SSA names a %T at %s that no loaded syntax tree holds", n, fset.Position(n.Pos()))
		}
	}
	return nil
}

// sortedMembers lists a package's members by name.
func sortedMembers(pkg *ssa.Package) []ssa.Member {
	members := make([]ssa.Member, 0, len(pkg.Members))
	for _, m := range pkg.Members {
		members = append(members, m)
	}
	slices.SortFunc(members, func(a, b ssa.Member) int { return cmp.Compare(a.Name(), b.Name()) })
	return members
}

// methodValue is one method of a method set with the function that
// implements it.
type methodValue struct {
	method *types.Func
	fn     *ssa.Function
}

// methodValues lists the implementations of the methods of T and then of
// *T, for a named type member T; interface methods and methods of generic
// types have none and are left out.
func methodValues(prog *ssa.Program, t *ssa.Type) []methodValue {
	var list []methodValue
	for _, typ := range []types.Type{t.Type(), types.NewPointer(t.Type())} {
		list = append(list, methodSetValues(prog, typ)...)
	}
	return list
}

func methodSetValues(prog *ssa.Program, typ types.Type) []methodValue {
	if types.IsInterface(typ) {
		return nil
	}
	var list []methodValue
	mset := prog.MethodSets.MethodSet(typ)
	for sel := range mset.Methods() {
		if fn := prog.MethodValue(sel); fn != nil {
			list = append(list, methodValue{sel.Obj().(*types.Func), fn})
		}
	}
	return list
}
