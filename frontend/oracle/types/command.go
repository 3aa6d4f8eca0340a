// Package typesoracle prints go/types' answers about the loaded packages of
// a module, keyed by source positions, for the differential tests of the C++
// model of go/types.
package typesoracle

import (
	"bufio"
	"flag"
	"fmt"
	"go/ast"
	"go/token"
	"go/types"
	"io"
	"sort"
	"strconv"
	"strings"

	"golang.org/x/tools/go/packages"

	"quarlo.dev/frontend/oracle"
	"quarlo.dev/frontend/snapshot"
)

// Usage is the command line of the types command.
const Usage = "quarlo-golang-oracle types DIR"

// Run implements the types command. It loads the module in DIR exactly as
// the front end does and prints, for every root package, tab-separated
// lines:
//
//	pkg ID
//	T key mode value relative named     an expression's TypeAndValue
//	P how key key param forward reverse  a pair of types the code relates
//	M key ptr methods                   the method set of a named type
//	L key ptr name addressable pkg result  a field or method lookup
//	S key scope object                  the innermost scope of an identifier
//	                                    and what its name means there
//	D key object, U key object, I key object   Defs, Uses, Implicits
//	X key kind recv object index indirect type a Selections entry
//	N key typeargs type                 an Instances entry
//	F key named bare embeddeds methods  an interface type's elements
//	C how xkey tkey methods             an interface's methods against another's
//
// A key is "file:start:end:Kind", the byte offsets of a node in its file
// (line directives ignored). See the writers below for the fields.
func Run(args []string, stdout, stderr io.Writer) int {
	flags := flag.NewFlagSet("types", flag.ContinueOnError)
	flags.SetOutput(stderr)
	if err := flags.Parse(args); err != nil {
		return 2
	}
	if flags.NArg() != 1 {
		fmt.Fprintln(stderr, "usage:", Usage)
		return 2
	}
	in := oracle.Load(flags.Arg(0), stderr)
	if in == nil {
		return 1
	}
	out := bufio.NewWriterSize(stdout, 1<<20)
	for _, p := range in.Roots {
		if p.Types == nil || p.TypesInfo == nil {
			continue
		}
		w := &writer{out: out, fset: in.Fset, pkg: p}
		w.run()
	}
	return oracle.Finish(out, stderr)
}

type writer struct {
	out  *bufio.Writer
	fset *token.FileSet
	pkg  *packages.Package
	seen map[types.Type]bool // named types whose method sets were written
	// ifaces are the interface types whose elements were written.
	ifaces map[types.Type]bool
}

func (w *writer) line(fields ...string) {
	w.out.WriteString(strings.Join(fields, "\t"))
	w.out.WriteByte('\n')
}

// key names a node by its file and offsets.
func (w *writer) key(n ast.Node) string {
	start := w.fset.PositionFor(n.Pos(), false)
	end := w.fset.PositionFor(n.End(), false)
	kind := strings.TrimPrefix(fmt.Sprintf("%T", n), "*ast.")
	return fmt.Sprintf("%s:%d:%d:%s", start.Filename, start.Offset, end.Offset, kind)
}

func (w *writer) run() {
	w.seen = map[types.Type]bool{}
	w.ifaces = map[types.Type]bool{}
	w.line("pkg", w.pkg.ID)
	info := w.pkg.TypesInfo
	for _, f := range w.pkg.Syntax {
		// The snapshot leaves out what another package's files carry.
		if tf := w.fset.File(f.FileStart); tf != nil && snapshot.AnalysedElsewhere(w.pkg.ID, tf.Name()) {
			continue
		}
		ast.Inspect(f, func(n ast.Node) bool {
			if e, ok := n.(ast.Expr); ok {
				if tv, ok := info.Types[e]; ok {
					w.typeAndValue(e, tv)
				}
			}
			w.pairs(n)
			w.objects(n)
			if id, ok := n.(*ast.Ident); ok {
				w.scope(id)
				if obj, ok := info.Defs[id].(*types.TypeName); ok && obj.Parent() == w.pkg.Types.Scope() {
					w.named(id, obj.Type())
				}
			}
			return true
		})
	}
}

// objects writes the entries of the Info maps other than Types for n.
func (w *writer) objects(n ast.Node) {
	info := w.pkg.TypesInfo
	rel := types.RelativeTo(w.pkg.Types)
	if id, ok := n.(*ast.Ident); ok {
		if obj, ok := info.Defs[id]; ok {
			w.line("D", w.key(id), w.objectText(obj))
		}
		if obj, ok := info.Uses[id]; ok {
			w.line("U", w.key(id), w.objectText(obj))
		}
		if inst, ok := info.Instances[id]; ok {
			args := make([]string, inst.TypeArgs.Len())
			for i := range args {
				args[i] = types.TypeString(inst.TypeArgs.At(i), rel)
			}
			w.line("N", w.key(id), strings.Join(args, ", "), types.TypeString(inst.Type, rel))
		}
	}
	if obj, ok := info.Implicits[n]; ok {
		w.line("I", w.key(n), w.objectText(obj))
	}
	if e, ok := n.(*ast.SelectorExpr); ok {
		if sel, ok := info.Selections[e]; ok {
			w.line("X", w.key(e), strconv.Itoa(int(sel.Kind())), types.TypeString(sel.Recv(), rel),
				w.objectText(sel.Obj()), indexText(sel.Index()), strconv.Itoa(boolBit(sel.Indirect())),
				types.TypeString(sel.Type(), rel))
		}
	}
}

// objectText is an object and its position, "-" for none.
func (w *writer) objectText(obj types.Object) string {
	if obj == nil {
		return "-"
	}
	return types.ObjectString(obj, types.RelativeTo(w.pkg.Types)) + "@" + w.fset.PositionFor(obj.Pos(), false).String()
}

// scope writes the extent of the innermost scope at id and the object
// that id's name denotes there, as LookupParent finds it from id onwards.
func (w *writer) scope(id *ast.Ident) {
	s := w.pkg.Types.Scope().Innermost(id.Pos())
	if s == nil {
		return
	}
	extent := fmt.Sprintf("%d-%d", w.fset.PositionFor(s.Pos(), false).Offset, w.fset.PositionFor(s.End(), false).Offset)
	found, obj := s.LookupParent(id.Name, id.Pos())
	text := w.objectText(obj)
	if obj != nil {
		text += fmt.Sprintf("|%d", found.Len())
	}
	w.line("S", w.key(id), extent, text)
}

func modeBits(tv types.TypeAndValue) int {
	bits := 0
	for i, is := range []bool{tv.IsVoid(), tv.IsType(), tv.IsBuiltin(), tv.IsValue(), tv.IsNil(),
		tv.Addressable(), tv.Assignable(), tv.HasOk()} {
		if is {
			bits |= 1 << i
		}
	}
	return bits
}

func (w *writer) typeAndValue(e ast.Expr, tv types.TypeAndValue) {
	value := "-"
	if tv.Value != nil {
		value = tv.Value.ExactString()
	}
	rel := types.RelativeTo(w.pkg.Types)
	named := func(other *types.Package) string {
		if other == w.pkg.Types {
			return ""
		}
		return other.Name()
	}
	w.line("T", w.key(e), strconv.Itoa(modeBits(tv)), value,
		types.TypeString(tv.Type, rel), types.TypeString(tv.Type, named))
	if tv.IsType() || tv.IsValue() {
		w.named(e, tv.Type)
		w.iface(e, tv.Type)
	}
}

// pairs writes the pairs of types that n relates.
func (w *writer) pairs(n ast.Node) {
	info := w.pkg.TypesInfo
	switch n := n.(type) {
	case *ast.AssignStmt:
		if len(n.Lhs) == len(n.Rhs) {
			for i := range n.Lhs {
				w.pair("assign", n.Rhs[i], n.Lhs[i], -1, false)
			}
		}
	case *ast.ValueSpec:
		if n.Type != nil && len(n.Values) == len(n.Names) {
			for i := range n.Names {
				w.pair("assign", n.Values[i], n.Names[i], -1, false)
			}
		}
	case *ast.TypeAssertExpr:
		if n.Type != nil {
			w.pair("assert", n.X, n.Type, -1, false)
			w.methodsAgainst("assert", n.X, n.Type)
		}
	case *ast.TypeSwitchStmt:
		x := switchedExpr(n)
		if x == nil {
			return
		}
		for _, c := range n.Body.List {
			for _, e := range c.(*ast.CaseClause).List {
				if tv, ok := info.Types[e]; ok && tv.IsType() {
					w.pair("case", x, e, -1, false)
					w.methodsAgainst("case", x, e)
				}
			}
		}
	case *ast.CallExpr:
		tv, ok := info.Types[n.Fun]
		if !ok {
			return
		}
		if tv.IsType() {
			if len(n.Args) == 1 {
				w.pair("conv", n.Args[0], n.Fun, -1, false)
			}
			return
		}
		sig, ok := tv.Type.Underlying().(*types.Signature)
		if !ok || tv.IsBuiltin() {
			return
		}
		params := sig.Params()
		for i, arg := range n.Args {
			switch {
			case sig.Variadic() && i >= params.Len()-1 && !n.Ellipsis.IsValid():
				w.pair("arg", arg, n.Fun, params.Len()-1, true)
			case i < params.Len():
				w.pair("arg", arg, n.Fun, i, false)
			}
		}
	}
}

func switchedExpr(n *ast.TypeSwitchStmt) ast.Expr {
	var e ast.Expr
	switch s := n.Assign.(type) {
	case *ast.ExprStmt:
		e = s.X
	case *ast.AssignStmt:
		if len(s.Rhs) == 1 {
			e = s.Rhs[0]
		}
	}
	if a, ok := e.(*ast.TypeAssertExpr); ok {
		return a.X
	}
	return nil
}

// paramType is the type of parameter i of the function that fun's type is,
// the element type of a variadic parameter when elem is set.
func paramType(t types.Type, i int, elem bool) types.Type {
	sig, ok := t.Underlying().(*types.Signature)
	if !ok || i >= sig.Params().Len() {
		return nil
	}
	p := sig.Params().At(i).Type()
	if elem {
		if s, ok := p.(*types.Slice); ok {
			return s.Elem()
		}
		return nil
	}
	return p
}

// pair writes the answers for V = the type of x and T = the type of t (or
// of parameter param of the function t), both ways:
//
//	P how xkey tkey param forward reverse
//
// param is -1, or the parameter index with a "v" for the element type of a
// variadic parameter. An answer is seven letters, upper case for yes:
// identical, identical ignoring tags, assignable, convertible, implements,
// satisfies, assertable; "-" where the question does not apply.
func (w *writer) pair(how string, x, t ast.Expr, param int, elem bool) {
	info := w.pkg.TypesInfo
	V := info.TypeOf(x)
	T := info.TypeOf(t)
	if param >= 0 && T != nil {
		T = paramType(T, param, elem)
	}
	if !comparablePair(V) || !comparablePair(T) {
		return
	}
	p := strconv.Itoa(param)
	if elem {
		p += "v"
	}
	w.line("P", how, w.key(x), w.key(t), p, answers(V, T), answers(T, V))
}

// comparablePair reports whether t may be given to the predicates: not
// missing, not multi-valued, not a generic type or function left
// uninstantiated.
func comparablePair(t types.Type) bool {
	switch t := types.Unalias(t).(type) {
	case nil, *types.Tuple:
		return false
	case *types.Named:
		return t.TypeParams().Len() == 0 || t.TypeArgs().Len() > 0
	case *types.Signature:
		return t.TypeParams().Len() == 0
	case *types.Basic:
		return t.Kind() != types.Invalid
	}
	return true
}

func answers(V, T types.Type) string {
	var b strings.Builder
	letter := func(c byte, yes bool) {
		if yes {
			b.WriteByte(c - 'a' + 'A')
		} else {
			b.WriteByte(c)
		}
	}
	letter('i', types.Identical(V, T))
	letter('g', types.IdenticalIgnoreTags(V, T))
	letter('a', types.AssignableTo(V, T))
	letter('c', types.ConvertibleTo(V, T))
	if iface, ok := T.Underlying().(*types.Interface); ok {
		letter('m', types.Implements(V, iface))
		letter('s', types.Satisfies(V, iface))
	} else {
		b.WriteString("--")
	}
	if iface, ok := V.Underlying().(*types.Interface); ok {
		letter('x', types.AssertableTo(iface, T))
	} else {
		b.WriteByte('-')
	}
	return b.String()
}

// named writes the method sets of t and *t and the lookups of their
// members, once per named type, keyed by e whose type t is.
func (w *writer) named(e ast.Expr, t types.Type) {
	if p, ok := types.Unalias(t).(*types.Pointer); ok {
		t = p.Elem()
	}
	n, ok := types.Unalias(t).(*types.Named)
	if !ok || w.seen[n] {
		return
	}
	w.seen[n] = true
	key := w.key(e)
	names := map[string]bool{"zzNotAMember": true}
	for ptr, typ := range []types.Type{n, types.NewPointer(n)} {
		ms := types.NewMethodSet(typ)
		var entries []string
		for i := 0; i < ms.Len(); i++ {
			sel := ms.At(i)
			names[sel.Obj().Name()] = true
			entries = append(entries, fmt.Sprintf("%s|%s|%d", sel.Obj().Id(), indexText(sel.Index()), boolBit(sel.Indirect())))
		}
		w.line("M", key, strconv.Itoa(ptr), strings.Join(entries, ";"))
	}
	fieldNames(n, names, 0, map[types.Type]bool{})
	sorted := make([]string, 0, len(names))
	for name := range names {
		sorted = append(sorted, name)
	}
	sort.Strings(sorted)
	for ptr, typ := range []types.Type{n, types.NewPointer(n)} {
		for _, name := range sorted {
			for _, addressable := range []bool{false, true} {
				for _, withPkg := range []bool{false, true} {
					var pkg *types.Package
					if withPkg {
						pkg = w.pkg.Types
					}
					obj, index, indirect := types.LookupFieldOrMethod(typ, addressable, pkg, name)
					w.line("L", key, strconv.Itoa(ptr), name, strconv.Itoa(boolBit(addressable)),
						strconv.Itoa(boolBit(withPkg)), w.lookupText(obj, index, indirect))
				}
			}
		}
	}
}

// fieldNames collects the names of the fields of t's struct and of the
// structs embedded in it, a few levels deep.
func fieldNames(t types.Type, names map[string]bool, depth int, seen map[types.Type]bool) {
	if depth > 3 || seen[t] {
		return
	}
	seen[t] = true
	if p, ok := types.Unalias(t).(*types.Pointer); ok {
		t = p.Elem()
	}
	s, ok := t.Underlying().(*types.Struct)
	if !ok {
		return
	}
	for i := 0; i < s.NumFields(); i++ {
		f := s.Field(i)
		names[f.Name()] = true
		if f.Embedded() {
			fieldNames(f.Type(), names, depth+1, seen)
		}
	}
}

func (w *writer) lookupText(obj types.Object, index []int, indirect bool) string {
	return fmt.Sprintf("%s|%s|%d", w.objectText(obj), indexText(index), boolBit(indirect))
}

func indexText(index []int) string {
	parts := make([]string, len(index))
	for i, x := range index {
		parts[i] = strconv.Itoa(x)
	}
	return strings.Join(parts, ",")
}

func boolBit(b bool) int {
	if b {
		return 1
	}
	return 0
}

// everyPackageByName writes each package by its name, the own one included.
func everyPackageByName(p *types.Package) string { return p.Name() }

// noPackage writes every type unqualified.
func noPackage(*types.Package) string { return "" }

// iface writes, once per interface type t (of the expression e), t printed
// with every package by its name and with none, the types its underlying
// interface embeds explicitly, and the methods of its type set in order:
//
//	F key named bare embeddeds methods
//
// embeddeds are ";"-separated type strings; a method is
// "id|origin|signature|found": origin is 1 when the method is its own
// origin, found the Id of what the method set of t finds by the method's
// package and name ("-" for nothing).
func (w *writer) iface(e ast.Expr, t types.Type) {
	it, ok := t.Underlying().(*types.Interface)
	if !ok || w.ifaces[t] {
		return
	}
	if _, ok := types.Unalias(t).(*types.TypeParam); ok {
		return
	}
	w.ifaces[t] = true
	rel := types.RelativeTo(w.pkg.Types)
	embeddeds := make([]string, it.NumEmbeddeds())
	for i := range embeddeds {
		embeddeds[i] = types.TypeString(it.EmbeddedType(i), rel)
	}
	ms := types.NewMethodSet(t)
	methods := make([]string, it.NumMethods())
	for i := range methods {
		m := it.Method(i)
		found := "-"
		if sel := ms.Lookup(m.Pkg(), m.Name()); sel != nil {
			found = sel.Obj().Id()
		}
		methods[i] = fmt.Sprintf("%s|%d|%s|%s", m.Id(), boolBit(m.Origin() == m),
			types.TypeString(m.Type(), rel), found)
	}
	w.line("F", w.key(e), types.TypeString(t, everyPackageByName), types.TypeString(t, noPackage),
		strings.Join(embeddeds, ";"), strings.Join(methods, ";"))
}

// methodsAgainst writes, when the types of x and t are both interfaces, how
// each method of t's type set fares in the method set of x's type:
//
//	C how xkey tkey methods
//
// a method is "name|found|origins|assignable": found is 1 when the lookup
// by the method's package and name finds one, origins 1 when both methods
// are their own origins, assignable 1 when the found method's signature is
// assignable to t's.
func (w *writer) methodsAgainst(how string, x, t ast.Expr) {
	info := w.pkg.TypesInfo
	V, T := info.TypeOf(x), info.TypeOf(t)
	if V == nil || T == nil {
		return
	}
	_, ok := V.Underlying().(*types.Interface)
	it, ok2 := T.Underlying().(*types.Interface)
	if !ok || !ok2 {
		return
	}
	ms := types.NewMethodSet(V)
	methods := make([]string, it.NumMethods())
	for i := range methods {
		m := it.Method(i)
		found, origins, assignable := 0, 0, 0
		if sel := ms.Lookup(m.Pkg(), m.Name()); sel != nil {
			f := sel.Obj().(*types.Func)
			found = 1
			origins = boolBit(f.Origin() == f && m.Origin() == m)
			assignable = boolBit(types.AssignableTo(f.Type(), m.Type()))
		}
		methods[i] = fmt.Sprintf("%s|%d|%d|%d", m.Name(), found, origins, assignable)
	}
	w.line("C", how, w.key(x), w.key(t), strings.Join(methods, ";"))
}
