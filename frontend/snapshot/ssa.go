package snapshot

import (
	"fmt"
	"go/ast"
	"go/token"
	"go/types"

	"golang.org/x/tools/go/packages"
	"golang.org/x/tools/go/ssa"

	"quarlo.dev/frontend/schema"
)

// ssaWriter writes the SSA sections of one stream. Each record is built in
// a buffer of its own while the type graph numbers the types and objects it
// names; the graph section that holds them is written first. So that the
// record's position in the stream does not matter, its strings are written
// in place rather than through the string table.
type ssaWriter struct {
	encoder
	stream  *stream
	graph   *TypeGraph
	plan    *ssaPlan
	prevPos token.Pos // of the record being written
	body    bodyTables
}

// plannedSSA is what the SSA sections are written from: the plan, with the
// loaded package of each SSA package built from syntax and the test of the
// functions whose bodies are left out.
type plannedSSA struct {
	plan      *ssaPlan
	sources   map[*ssa.Package]*packages.Package
	elsewhere func(*ssa.Function) bool
	err       error
}

// startPlanSSA waits for the SSA build and plans the SSA sections on a
// goroutine of its own, beside the writing of the type information: the
// plan only reads the program, the types and the syntax sections' indices,
// which are all set by then. It returns the function that waits for the
// plan, which is nil when the input has no program.
func (s *stream) startPlanSSA() (wait func() *plannedSSA) {
	planned := &plannedSSA{}
	done := make(chan struct{})
	go func() {
		defer close(done)
		s.waitSSA()
		if s.in.SSA != nil {
			s.planSSA(planned)
		} else {
			planned = nil
		}
	}()
	return func() *plannedSSA {
		<-done
		return planned
	}
}

// planSSA plans the SSA sections of the input's program into planned.
func (s *stream) planSSA(planned *plannedSSA) {
	sources := map[*ssa.Package]*packages.Package{}
	for i, pkg := range s.in.SSAPackages {
		if pkg != nil && i < len(s.in.Roots) {
			sources[pkg] = s.in.Roots[i]
		}
	}
	elsewhere := func(fn *ssa.Function) bool { return BodyElsewhere(s.in.Fset, sources, fn) }
	plan := planSSA(s.in.SSA, s.in.SSAPackages, s.in.Roots, s.graph.comparePackages, elsewhere)
	trees := map[*token.File]*ast.File{}
	for f := range s.syntax {
		if tf := s.in.Fset.File(f.FileStart); tf != nil {
			trees[tf] = f
		}
	}
	planned.plan, planned.sources, planned.elsewhere = plan, sources, elsewhere
	planned.err = plan.indexNodes(s.in.Fset, trees, s.syntax)
}

// writeSSA writes the SSA program that planned describes, if there is one.
func (s *stream) writeSSA(planned *plannedSSA) error {
	if planned == nil {
		return nil
	}
	if planned.err != nil {
		return planned.err
	}
	plan, sources, elsewhere := planned.plan, planned.sources, planned.elsewhere
	w := &ssaWriter{stream: s, graph: s.graph, plan: plan}
	for _, pkg := range plan.pkgs {
		source := uint64(0)
		if p, ok := sources[pkg]; ok {
			source = s.packages[p] + 1
		}
		if err := w.writePackage(pkg, source); err != nil {
			return err
		}
	}
	if err := w.writeFunctions(); err != nil {
		return err
	}
	if err := w.writeGlobals(); err != nil {
		return err
	}
	for _, pkg := range plan.pkgs {
		if err := w.writeMembers(pkg); err != nil {
			return err
		}
	}
	for _, fn := range plan.funcs {
		if len(fn.Blocks) == 0 || elsewhere(fn) {
			continue
		}
		if err := w.writeBody(fn); err != nil {
			return fmt.Errorf("SSA of %s: %w", fn, err)
		}
	}
	return nil
}

func (w *ssaWriter) begin(kind uint64) {
	w.buf = w.buf[:0]
	w.uvarint(kind)
	w.prevPos = token.NoPos
}

// end writes the graph entries that the record numbered, then the record.
func (w *ssaWriter) end() error {
	if err := w.stream.flushGraph(); err != nil {
		return err
	}
	w.stream.buf = append(w.stream.buf, w.buf...)
	return w.stream.flush(schema.SectionSSA)
}

// text writes s in place: uv length, bytes.
func (w *ssaWriter) text(s string) {
	w.uvarint(uint64(len(s)))
	w.buf = append(w.buf, s...)
}

func (w *ssaWriter) pos(p token.Pos) {
	p = w.stream.layout.Pos(p)
	if !p.IsValid() {
		w.uvarint(0)
		return
	}
	d := int64(p) - int64(w.prevPos)
	w.uvarint(uint64(d<<1^(d>>63)) + 1)
	w.prevPos = p
}

func (w *ssaWriter) node(n ast.Node) {
	if n == nil {
		w.uvarint(0)
		return
	}
	ref := w.plan.nodes[n]
	w.uvarint(ref.syntax + 1)
	w.uvarint(ref.index)
}

// optional writes 1 + index, or 0 when ok is false.
func (w *ssaWriter) optional(index uint64, ok bool) {
	if !ok {
		w.uvarint(0)
		return
	}
	w.uvarint(index + 1)
}

func (w *ssaWriter) pkgRef(pkg *ssa.Package) {
	i, ok := w.plan.pkgIndex[pkg]
	w.optional(i, ok && pkg != nil)
}

func (w *ssaWriter) writePackage(pkg *ssa.Package, source uint64) error {
	w.begin(ssaRecordPackage)
	w.uvarint(source)
	w.uvarint(w.graph.Package(pkg.Pkg))
	w.text(pkg.Pkg.Path())
	w.text(pkg.Pkg.Name())
	return w.end()
}

func (w *ssaWriter) writeFunctions() error {
	w.begin(ssaRecordFunctions)
	w.uvarint(uint64(len(w.plan.funcs)))
	for _, fn := range w.plan.funcs {
		w.text(fn.Name())
		w.text(fn.String())
		w.text(fn.Synthetic)
		w.pos(fn.Pos())
		w.pkgRef(fn.Pkg)
		parent, ok := w.plan.funcIndex[fn.Parent()]
		w.optional(parent, ok && fn.Parent() != nil)
		w.node(fn.Syntax())
		w.uvarint(w.graph.Type(fn.Signature))
		w.uvarint(w.objectRef(fn.Object()))
	}
	return w.end()
}

// objectRef refers to obj, which may be a nil interface or an interface
// holding a nil pointer (Function.Object returns the latter).
func (w *ssaWriter) objectRef(obj types.Object) uint64 {
	switch o := obj.(type) {
	case nil:
		return 0
	case *types.Func:
		if o == nil {
			return 0
		}
	case *types.Var:
		if o == nil {
			return 0
		}
	}
	return w.graph.Object(obj)
}

func (w *ssaWriter) writeGlobals() error {
	w.begin(ssaRecordGlobals)
	w.uvarint(uint64(len(w.plan.globals)))
	for _, g := range w.plan.globals {
		w.text(g.Name())
		w.pos(g.Pos())
		w.pkgRef(g.Pkg)
		w.uvarint(w.graph.Type(g.Type()))
		w.uvarint(w.objectRef(g.Object()))
	}
	return w.end()
}

func (w *ssaWriter) writeMembers(pkg *ssa.Package) error {
	members := w.plan.referenced[pkg]
	if w.plan.fromSyntax[pkg] {
		members = sortedMembers(pkg)
	}
	w.begin(ssaRecordMembers)
	w.uvarint(w.plan.pkgIndex[pkg])
	w.uvarint(uint64(len(members)))
	for _, m := range members {
		if err := w.writeMember(m); err != nil {
			return err
		}
	}
	return w.end()
}

func (w *ssaWriter) writeMember(m ssa.Member) error {
	switch m := m.(type) {
	case *ssa.Function:
		w.uvarint(ssaMemberFunction)
		w.text(m.Name())
		w.pos(m.Pos())
		return w.funcRef(m)
	case *ssa.Global:
		w.uvarint(ssaMemberGlobal)
		w.text(m.Name())
		w.pos(m.Pos())
		w.uvarint(w.plan.globalIndex[m])
	case *ssa.NamedConst:
		w.uvarint(ssaMemberConst)
		w.text(m.Name())
		w.pos(m.Pos())
		w.uvarint(w.objectRef(m.Object()))
		w.constant(m.Value)
	case *ssa.Type:
		w.uvarint(ssaMemberType)
		w.text(m.Name())
		w.pos(m.Pos())
		w.uvarint(w.objectRef(m.Object()))
		for _, typ := range []types.Type{m.Type(), types.NewPointer(m.Type())} {
			values := methodSetValues(w.plan.prog, typ)
			w.uvarint(uint64(len(values)))
			for _, mv := range values {
				w.uvarint(w.objectRef(mv.method))
				if err := w.funcRef(mv.fn); err != nil {
					return err
				}
			}
		}
	default:
		return fmt.Errorf("member %s is a %T", m.Name(), m)
	}
	return nil
}

func (w *ssaWriter) funcRef(fn *ssa.Function) error {
	i, ok := w.plan.funcIndex[fn]
	if !ok {
		return fmt.Errorf("function %s was not planned", fn)
	}
	w.uvarint(i)
	return nil
}

// constant writes a Const: its type, then its value as the type
// information writes values (none for the zero value of a type that has no
// constant values).
func (w *ssaWriter) constant(c *ssa.Const) {
	w.uvarint(w.graph.Type(c.Type()))
	writeConstant(&w.encoder, c.Value)
}
