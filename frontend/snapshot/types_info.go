package snapshot

import (
	"cmp"
	"fmt"
	"go/ast"
	"go/types"
	"slices"

	"golang.org/x/tools/go/packages"

	"quarlo.dev/frontend/schema"
)

// The bits of a TypeAndValue's mode, one per predicate of go/types.
const (
	modeVoid        = 1 << 0
	modeType        = 1 << 1
	modeBuiltin     = 1 << 2
	modeValue       = 1 << 3
	modeNil         = 1 << 4
	modeAddressable = 1 << 5
	modeAssignable  = 1 << 6
	modeHasOk       = 1 << 7
)

// infoNodeRef is where a syntax node sits: its file among the package's syntax
// trees and its index in that file's pre-order walk (ast.Inspect order, the
// File node being 0).
type infoNodeRef struct {
	file  int
	index uint64
}

// indexInfoNodes numbers the nodes of every tree of files.
func indexInfoNodes(files []*ast.File) (map[ast.Node]infoNodeRef, []uint64) {
	refs := map[ast.Node]infoNodeRef{}
	counts := make([]uint64, len(files))
	for i, f := range files {
		var n uint64
		ast.Inspect(f, func(node ast.Node) bool {
			if node != nil {
				refs[node] = infoNodeRef{file: i, index: n}
				n++
			}
			return true
		})
		counts[i] = n
	}
	return refs, counts
}

// infoEntry is one entry of an Info map, placed in its file.
type infoEntry[V any] struct {
	index uint64
	value V
}

// infoWriter builds the payload of one package's type information section in
// a buffer of its own: the graph entries it numbers on the way are written
// first, in a graph section of their own.
type infoWriter struct {
	encoder
	g    *TypeGraph
	refs map[ast.Node]infoNodeRef
	keep []bool // by file: false for a file analysed from another package
	err  error
}

// writeTypesInfo writes the type graph entries of p and then the section
// that links p to its types.Package and holds its files' type information.
func (s *stream) writeTypesInfo(p *packages.Package) error {
	if p.Types == nil {
		return nil
	}
	// The payload never refers to the string table: its position in the
	// stream is only known once the graph section before it is written.
	w := &infoWriter{g: s.graph}
	w.uvarint(s.packages[p])
	w.uvarint(s.graph.Package(p.Types))
	// Only the packages that were asked for carry their syntax's type
	// information; packages compiled anew for a test carry their types.
	files := p.Syntax
	if p.TypesInfo == nil || !s.roots[p] {
		files = nil
	}
	refs, counts := indexInfoNodes(files)
	w.refs = refs
	w.keep = make([]bool, len(files))
	for i, f := range files {
		tf := s.in.Fset.File(f.FileStart)
		w.keep[i] = tf == nil || !AnalysedElsewhere(p.ID, tf.Name())
	}
	w.uvarint(uint64(len(files)))
	for i, f := range files {
		w.uvarint(counts[i])
		version := p.TypesInfo.FileVersions[f]
		w.uvarint(uint64(len(version)))
		w.buf = append(w.buf, version...)
	}
	if len(files) > 0 {
		w.writeInfo(p.TypesInfo)
	}
	if w.err != nil {
		return w.err
	}
	if err := s.flushGraph(); err != nil {
		return err
	}
	s.buf = append(s.buf, w.buf...)
	return s.flush(schema.SectionTypeInfo)
}

func (w *infoWriter) writeInfo(info *types.Info) {
	writeMap(w, info.Types, (*infoWriter).typeAndValue)
	writeMap(w, info.Defs, (*infoWriter).object)
	writeMap(w, info.Uses, (*infoWriter).object)
	writeMap(w, info.Implicits, (*infoWriter).object)
	writeMap(w, info.Selections, (*infoWriter).selection)
	writeMap(w, info.Scopes, func(w *infoWriter, sc *types.Scope) { w.uvarint(w.g.Scope(sc)) })
	writeMap(w, info.Instances, func(w *infoWriter, inst types.Instance) {
		w.uvarint(uint64(inst.TypeArgs.Len()))
		for i := 0; i < inst.TypeArgs.Len(); i++ {
			w.uvarint(w.g.Type(inst.TypeArgs.At(i)))
		}
		w.uvarint(w.g.Type(inst.Type))
	})
}

// writeMap writes one Info map, file by file, each file's entries in node
// order with the indices as deltas: uv n, then (uv delta, value).
func writeMap[K interface {
	comparable
	ast.Node
}, V any](w *infoWriter, m map[K]V, write func(*infoWriter, V)) {
	files := make([][]infoEntry[V], len(w.keep))
	for n, v := range m {
		if ref, ok := w.place(n); ok {
			files[ref.file] = append(files[ref.file], infoEntry[V]{ref.index, v})
		}
	}
	for _, entries := range files {
		slices.SortFunc(entries, func(a, b infoEntry[V]) int { return cmp.Compare(a.index, b.index) })
		w.uvarint(uint64(len(entries)))
		prev := uint64(0)
		for _, e := range entries {
			w.uvarint(e.index - prev)
			prev = e.index
			write(w, e.value)
		}
	}
}

// place finds the node of an entry in the package's trees; it reports
// false for an entry that is not written.
func (w *infoWriter) place(n ast.Node) (infoNodeRef, bool) {
	ref, ok := w.refs[n]
	if !ok {
		if _, made := n.(*ast.BasicLit); made || !n.Pos().IsValid() {
			// Nodes that the type checker makes up itself (it checks x++ as
			// x += 1 with a literal of its own making) are in no tree.
			return ref, false
		}
		if w.err == nil {
			w.err = fmt.Errorf("a %T at %d has type information but is in none of the package's trees", n, n.Pos())
		}
		return ref, false
	}
	return ref, w.keep[ref.file]
}

func (w *infoWriter) object(obj types.Object) { w.uvarint(w.g.Object(obj)) }

func (w *infoWriter) typeAndValue(tv types.TypeAndValue) {
	var mode uint64
	for _, m := range []struct {
		is  bool
		bit uint64
	}{
		{tv.IsVoid(), modeVoid},
		{tv.IsType(), modeType},
		{tv.IsBuiltin(), modeBuiltin},
		{tv.IsValue(), modeValue},
		{tv.IsNil(), modeNil},
		{tv.Addressable(), modeAddressable},
		{tv.Assignable(), modeAssignable},
		{tv.HasOk(), modeHasOk},
	} {
		if m.is {
			mode |= m.bit
		}
	}
	w.uvarint(mode)
	w.uvarint(w.g.Type(tv.Type))
	writeConstant(&w.encoder, tv.Value)
}

func (w *infoWriter) selection(sel *types.Selection) {
	w.uvarint(uint64(sel.Kind()))
	w.uvarint(w.g.Type(sel.Recv()))
	w.uvarint(w.g.Object(sel.Obj()))
	index := sel.Index()
	w.uvarint(uint64(len(index)))
	for _, i := range index {
		w.uvarint(uint64(i))
	}
	w.bool(sel.Indirect())
}
