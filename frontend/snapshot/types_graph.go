package snapshot

import (
	"fmt"
	"go/token"
	"go/types"
	"slices"
	"strings"

	"quarlo.dev/frontend/schema"
)

// Wire kinds of the entries of a type graph section (see package schema).
const (
	entryPredeclared = 0 // any entry: the reader's own predeclared entry, named by a key

	typePointer   = 1
	typeSlice     = 2
	typeArray     = 3
	typeMap       = 4
	typeChan      = 5
	typeStruct    = 6
	typeTuple     = 7
	typeSignature = 8
	typeInterface = 9
	typeNamed     = 10
	typeTypeParam = 11
	typeUnion     = 12
	typeAlias     = 13

	objectVar      = 1
	objectConst    = 2
	objectTypeName = 3
	objectFunc     = 4
	objectPkgName  = 5
	objectLabel    = 6

	entryDefined = 1 // a scope or package entry described in full
)

// maxGraphEntries bounds one stream's graph. Instantiation could in theory
// keep making new types; a load that reaches this is reported, not followed.
const maxGraphEntries = 1 << 26

// TypeGraph numbers the packages, scopes, objects and types of one stream.
// Entries get their index when first referred to and are written by the next
// call of Flush, together with everything they refer to, so that a section
// only ever refers to entries of itself or of earlier graph sections.
type TypeGraph struct {
	packages map[*types.Package]uint64
	scopes   map[*types.Scope]uint64
	objects  map[types.Object]uint64
	types    map[types.Type]uint64

	// The entries numbered since the last Flush, in index order.
	newPackages []*types.Package
	newScopes   []*types.Scope
	newObjects  []types.Object
	newTypes    []types.Type

	keys *predeclaredKeys
	// fromSource holds the packages type-checked from source.
	fromSource map[*types.Package]bool
	// loadedAs holds the ID of the loaded package whose types each package
	// is, which tells apart packages of one path (a package and its test
	// variant).
	loadedAs  map[*types.Package]string
	lookupEnd token.Pos // just past the last position of the file set
	err       error
}

func newTypeGraph(fset *token.FileSet) *TypeGraph {
	g := &TypeGraph{
		packages: map[*types.Package]uint64{},
		scopes:   map[*types.Scope]uint64{},
		objects:  map[types.Object]uint64{},
		types:    map[types.Type]uint64{},
		keys:     predeclared(),
	}
	fset.Iterate(func(f *token.File) bool {
		g.lookupEnd = token.Pos(f.Base() + f.Size() + 1)
		return true
	})
	return g
}

func (g *TypeGraph) total() int {
	return len(g.packages) + len(g.scopes) + len(g.objects) + len(g.types)
}

func (g *TypeGraph) full() bool {
	if g.total() < maxGraphEntries {
		return false
	}
	if g.err == nil {
		g.err = fmt.Errorf("the type graph exceeds %d entries", maxGraphEntries)
	}
	return true
}

// Type returns 1 + the index of t, or 0 for nil.
func (g *TypeGraph) Type(t types.Type) uint64 {
	if t == nil {
		return 0
	}
	if i, ok := g.types[t]; ok {
		return i + 1
	}
	if g.full() {
		return 0
	}
	i := uint64(len(g.types))
	g.types[t] = i
	g.newTypes = append(g.newTypes, t)
	return i + 1
}

// Object returns 1 + the index of obj, or 0 for nil.
func (g *TypeGraph) Object(obj types.Object) uint64 {
	if obj == nil {
		return 0
	}
	if i, ok := g.objects[obj]; ok {
		return i + 1
	}
	if g.full() {
		return 0
	}
	i := uint64(len(g.objects))
	g.objects[obj] = i
	g.newObjects = append(g.newObjects, obj)
	return i + 1
}

// Scope returns 1 + the index of s, or 0 for nil.
func (g *TypeGraph) Scope(s *types.Scope) uint64 {
	if s == nil {
		return 0
	}
	if i, ok := g.scopes[s]; ok {
		return i + 1
	}
	if g.full() {
		return 0
	}
	i := uint64(len(g.scopes))
	g.scopes[s] = i
	g.newScopes = append(g.newScopes, s)
	return i + 1
}

// Package returns 1 + the index of p, or 0 for nil.
func (g *TypeGraph) Package(p *types.Package) uint64 {
	if p == nil {
		return 0
	}
	if i, ok := g.packages[p]; ok {
		return i + 1
	}
	if g.full() {
		return 0
	}
	i := uint64(len(g.packages))
	g.packages[p] = i
	g.newPackages = append(g.newPackages, p)
	return i + 1
}

// Pending reports whether entries were numbered since the last Flush.
func (g *TypeGraph) Pending() bool {
	return len(g.newPackages)+len(g.newScopes)+len(g.newObjects)+len(g.newTypes) > 0
}

// imports returns the packages p imports: in source order for a package
// type-checked from source, as go/types keeps them; in path order for one
// read from export data, whose list grows in the order the load's
// goroutines happen to import it.
func (g *TypeGraph) imports(p *types.Package) []*types.Package {
	if g.fromSource[p] {
		return p.Imports()
	}
	list := slices.Clone(p.Imports())
	slices.SortFunc(list, g.comparePackages)
	return list
}

// comparePackages orders packages by path, and packages of one path by the
// ID of the loaded package they belong to.
func (g *TypeGraph) comparePackages(a, b *types.Package) int {
	if c := strings.Compare(a.Path(), b.Path()); c != 0 {
		return c
	}
	return strings.Compare(g.loadedAs[a], g.loadedAs[b])
}

// close numbers everything that the new entries refer to, until nothing new
// turns up. Predeclared entries are the reader's own and are not followed.
func (g *TypeGraph) close() {
	ip, is, io, it := 0, 0, 0, 0
	for ip < len(g.newPackages) || is < len(g.newScopes) || io < len(g.newObjects) || it < len(g.newTypes) {
		for ; ip < len(g.newPackages); ip++ {
			p := g.newPackages[ip]
			if _, ok := g.keys.packages[p]; ok {
				continue
			}
			g.Scope(p.Scope())
			for _, imp := range g.imports(p) {
				g.Package(imp)
			}
		}
		for ; is < len(g.newScopes); is++ {
			s := g.newScopes[is]
			if _, ok := g.keys.scopes[s]; ok {
				continue
			}
			g.Scope(s.Parent())
			for i := 0; i < s.NumChildren(); i++ {
				g.Scope(s.Child(i))
			}
			for _, name := range s.Names() {
				g.Object(s.Lookup(name))
			}
		}
		for ; io < len(g.newObjects); io++ {
			g.closeObject(g.newObjects[io])
		}
		for ; it < len(g.newTypes); it++ {
			g.closeType(g.newTypes[it])
		}
	}
}

func (g *TypeGraph) closeObject(obj types.Object) {
	if _, ok := g.keys.objects[obj]; ok {
		return
	}
	g.Package(obj.Pkg())
	g.Type(obj.Type())
	g.Scope(obj.Parent())
	switch obj := obj.(type) {
	case *types.Var:
		if obj.Origin() != obj {
			g.Object(obj.Origin())
		}
	case *types.Func:
		if obj.Origin() != obj {
			g.Object(obj.Origin())
		}
		g.Scope(obj.Scope())
	case *types.PkgName:
		g.Package(obj.Imported())
	}
}

func (g *TypeGraph) closeType(t types.Type) {
	if _, ok := g.keys.types[t]; ok {
		return
	}
	switch t := t.(type) {
	case *types.Pointer:
		g.Type(t.Elem())
	case *types.Slice:
		g.Type(t.Elem())
	case *types.Array:
		g.Type(t.Elem())
	case *types.Map:
		g.Type(t.Key())
		g.Type(t.Elem())
	case *types.Chan:
		g.Type(t.Elem())
	case *types.Struct:
		for i := 0; i < t.NumFields(); i++ {
			g.Object(t.Field(i))
		}
	case *types.Tuple:
		for i := 0; i < t.Len(); i++ {
			g.Object(t.At(i))
		}
	case *types.Signature:
		if t.Recv() != nil {
			g.Object(t.Recv())
		}
		g.typeParams(t.RecvTypeParams())
		g.typeParams(t.TypeParams())
		g.Type(t.Params())
		g.Type(t.Results())
	case *types.Interface:
		for i := 0; i < t.NumExplicitMethods(); i++ {
			g.Object(t.ExplicitMethod(i))
		}
		for i := 0; i < t.NumEmbeddeds(); i++ {
			g.Type(t.EmbeddedType(i))
		}
		for i := 0; i < t.NumMethods(); i++ {
			g.Object(t.Method(i))
		}
	case *types.Named:
		g.Object(t.Obj())
		g.Type(t.Origin())
		g.typeList(t.TypeArgs())
		g.typeParams(t.TypeParams())
		g.Type(t.Underlying())
		for i := 0; i < t.NumMethods(); i++ {
			g.Object(t.Method(i))
		}
	case *types.TypeParam:
		g.Object(t.Obj())
		g.Type(t.Constraint())
	case *types.Union:
		for i := 0; i < t.Len(); i++ {
			g.Type(t.Term(i).Type())
		}
	case *types.Alias:
		g.Object(t.Obj())
		g.Type(t.Origin())
		g.typeParams(t.TypeParams())
		g.typeList(t.TypeArgs())
		g.Type(t.Rhs())
	}
}

func (g *TypeGraph) typeParams(list *types.TypeParamList) {
	for i := 0; i < list.Len(); i++ {
		g.Type(list.At(i))
	}
}

func (g *TypeGraph) typeList(list *types.TypeList) {
	for i := 0; i < list.Len(); i++ {
		g.Type(list.At(i))
	}
}

// Flush writes the entries numbered since the last call, and everything they
// refer to, as one type graph section. It writes a section of its own, so it
// must not be called while another section's payload is being built.
func (s *stream) flushGraph() error {
	g := s.graph
	if len(s.buf) != 0 {
		return fmt.Errorf("the type graph was flushed in the middle of a section")
	}
	g.close()
	if g.err != nil {
		return g.err
	}
	if !g.Pending() {
		return nil
	}
	w := graphWriter{stream: s, g: g}
	counts := [4]int{len(g.newPackages), len(g.newScopes), len(g.newObjects), len(g.newTypes)}
	w.header()
	for _, p := range g.newPackages {
		w.pkg(p)
	}
	for _, sc := range g.newScopes {
		w.scope(sc)
	}
	for _, obj := range g.newObjects {
		w.object(obj)
	}
	for _, t := range g.newTypes {
		w.typ(t)
	}
	if counts != [4]int{len(g.newPackages), len(g.newScopes), len(g.newObjects), len(g.newTypes)} {
		w.fail("the type graph grew while its section was written")
	}
	g.newPackages, g.newScopes, g.newObjects, g.newTypes = nil, nil, nil, nil
	if w.err != nil {
		return w.err
	}
	return s.flush(schema.SectionTypeGraph)
}

// graphWriter writes the payload of one type graph section.
type graphWriter struct {
	*stream
	g   *TypeGraph
	err error
}

func (w *graphWriter) fail(format string, args ...any) {
	if w.err == nil {
		w.err = fmt.Errorf(format, args...)
	}
}

// header writes the counts and the kind of every new entry, so that the
// reader can make every entry before it fills any of them in.
func (w *graphWriter) header() {
	g := w.g
	w.uvarint(uint64(len(g.newPackages)))
	w.uvarint(uint64(len(g.newScopes)))
	w.uvarint(uint64(len(g.newObjects)))
	w.uvarint(uint64(len(g.newTypes)))
	for _, p := range g.newPackages {
		w.kind(g.keys.packages[p], entryDefined)
	}
	for _, sc := range g.newScopes {
		w.kind(g.keys.scopes[sc], entryDefined)
	}
	for _, obj := range g.newObjects {
		w.kind(g.keys.objects[obj], objectKind(obj))
	}
	for _, t := range g.newTypes {
		w.kind(g.keys.types[t], typeKind(t))
	}
}

func (w *graphWriter) kind(key string, kind uint64) {
	if key != "" {
		w.uvarint(entryPredeclared)
		w.str(key)
		return
	}
	w.uvarint(kind)
}

func objectKind(obj types.Object) uint64 {
	switch obj.(type) {
	case *types.Var:
		return objectVar
	case *types.Const:
		return objectConst
	case *types.TypeName:
		return objectTypeName
	case *types.Func:
		return objectFunc
	case *types.PkgName:
		return objectPkgName
	case *types.Label:
		return objectLabel
	}
	return 0 // builtins and nil are predeclared; anything else is refused
}

func typeKind(t types.Type) uint64 {
	switch t.(type) {
	case *types.Pointer:
		return typePointer
	case *types.Slice:
		return typeSlice
	case *types.Array:
		return typeArray
	case *types.Map:
		return typeMap
	case *types.Chan:
		return typeChan
	case *types.Struct:
		return typeStruct
	case *types.Tuple:
		return typeTuple
	case *types.Signature:
		return typeSignature
	case *types.Interface:
		return typeInterface
	case *types.Named:
		return typeNamed
	case *types.TypeParam:
		return typeTypeParam
	case *types.Union:
		return typeUnion
	case *types.Alias:
		return typeAlias
	}
	return 0 // basic types are predeclared; anything else is refused
}

func (w *graphWriter) pkg(p *types.Package) {
	if _, ok := w.g.keys.packages[p]; ok {
		return
	}
	w.str(p.Path())
	w.str(p.Name())
	w.uvarint(w.g.Scope(p.Scope()))
	imports := w.g.imports(p)
	w.uvarint(uint64(len(imports)))
	for _, imp := range imports {
		w.uvarint(w.g.Package(imp))
	}
	w.str(p.GoVersion())
}

func (w *graphWriter) scope(s *types.Scope) {
	if _, ok := w.g.keys.scopes[s]; ok {
		return
	}
	w.uvarint(w.g.Scope(s.Parent()))
	w.uvarint(uint64(w.layout.Pos(s.Pos())))
	w.uvarint(uint64(w.layout.Pos(s.End())))
	w.uvarint(uint64(s.NumChildren()))
	for i := 0; i < s.NumChildren(); i++ {
		w.uvarint(w.g.Scope(s.Child(i)))
	}
	names := s.Names()
	w.uvarint(uint64(len(names)))
	for _, name := range names {
		w.uvarint(w.g.Object(s.Lookup(name)))
	}
}

func (w *graphWriter) object(obj types.Object) {
	if _, ok := w.g.keys.objects[obj]; ok {
		return
	}
	kind := objectKind(obj)
	if kind == 0 {
		w.fail("object %s (%T) is neither declared in the source nor predeclared", obj.Name(), obj)
		return
	}
	w.str(obj.Name())
	w.uvarint(w.g.Package(obj.Pkg()))
	w.uvarint(uint64(w.layout.Pos(obj.Pos())))
	w.uvarint(w.g.Type(obj.Type()))
	w.uvarint(w.g.Scope(obj.Parent()))
	w.uvarint(uint64(w.layout.Pos(w.scopePos(obj))))
	switch obj := obj.(type) {
	case *types.Var:
		w.uvarint(uint64(obj.Kind()))
		w.bool(obj.Embedded())
		w.uvarint(w.origin(obj, obj.Origin()))
	case *types.Const:
		writeConstant(&w.encoder, obj.Val())
	case *types.Func:
		w.uvarint(w.origin(obj, obj.Origin()))
		w.uvarint(w.g.Scope(obj.Scope()))
	case *types.PkgName:
		w.uvarint(w.g.Package(obj.Imported()))
	}
}

// origin is the reference to an instantiated object's origin, 0 for an
// object that is its own origin.
func (w *graphWriter) origin(obj, origin types.Object) uint64 {
	if origin == obj {
		return 0
	}
	return w.g.Object(origin)
}

// scopePos finds where the scope of a local object starts: go/types keeps
// it to itself, but LookupParent answers by it, and an object becomes
// visible at one position and stays visible up to the end of the file set.
func (w *graphWriter) scopePos(obj types.Object) token.Pos {
	s := obj.Parent()
	if s == nil || s == types.Universe || s.Parent() == types.Universe || s.Lookup(obj.Name()) != obj {
		return token.NoPos
	}
	visible := func(pos token.Pos) bool {
		_, found := s.LookupParent(obj.Name(), pos)
		return found == obj
	}
	lo, hi := token.Pos(1), w.g.lookupEnd
	if visible(lo) || !visible(hi) {
		return token.NoPos
	}
	for hi-lo > 1 { // visible(hi) and not visible(lo)
		mid := lo + (hi-lo)/2
		if visible(mid) {
			hi = mid
		} else {
			lo = mid
		}
	}
	return hi
}

func (w *graphWriter) typ(t types.Type) {
	g := w.g
	if _, ok := g.keys.types[t]; ok {
		return
	}
	switch t := t.(type) {
	case *types.Pointer:
		w.uvarint(g.Type(t.Elem()))
	case *types.Slice:
		w.uvarint(g.Type(t.Elem()))
	case *types.Array:
		w.svarint(t.Len())
		w.uvarint(g.Type(t.Elem()))
	case *types.Map:
		w.uvarint(g.Type(t.Key()))
		w.uvarint(g.Type(t.Elem()))
	case *types.Chan:
		w.uvarint(uint64(t.Dir()))
		w.uvarint(g.Type(t.Elem()))
	case *types.Struct:
		w.uvarint(uint64(t.NumFields()))
		for i := 0; i < t.NumFields(); i++ {
			w.uvarint(g.Object(t.Field(i)))
			w.str(t.Tag(i))
		}
	case *types.Tuple:
		w.uvarint(uint64(t.Len()))
		for i := 0; i < t.Len(); i++ {
			w.uvarint(g.Object(t.At(i)))
		}
	case *types.Signature:
		w.uvarint(g.Object(nilVar(t.Recv())))
		w.typeParams(t.RecvTypeParams())
		w.typeParams(t.TypeParams())
		w.uvarint(g.Type(nilTuple(t.Params())))
		w.uvarint(g.Type(nilTuple(t.Results())))
		w.bool(t.Variadic())
	case *types.Interface:
		w.uvarint(uint64(t.NumExplicitMethods()))
		for i := 0; i < t.NumExplicitMethods(); i++ {
			w.uvarint(g.Object(t.ExplicitMethod(i)))
		}
		w.uvarint(uint64(t.NumEmbeddeds()))
		for i := 0; i < t.NumEmbeddeds(); i++ {
			w.uvarint(g.Type(t.EmbeddedType(i)))
		}
		w.uvarint(uint64(t.NumMethods()))
		for i := 0; i < t.NumMethods(); i++ {
			w.uvarint(g.Object(t.Method(i)))
		}
		w.bool(t.IsImplicit())
	case *types.Named:
		w.uvarint(g.Object(t.Obj()))
		w.uvarint(w.originType(t, t.Origin()))
		w.typeList(t.TypeArgs())
		w.typeParams(t.TypeParams())
		w.uvarint(g.Type(t.Underlying()))
		w.uvarint(uint64(t.NumMethods()))
		for i := 0; i < t.NumMethods(); i++ {
			w.uvarint(g.Object(t.Method(i)))
		}
	case *types.TypeParam:
		w.uvarint(g.Object(t.Obj()))
		w.uvarint(uint64(t.Index()))
		w.uvarint(g.Type(t.Constraint()))
	case *types.Union:
		w.uvarint(uint64(t.Len()))
		for i := 0; i < t.Len(); i++ {
			w.bool(t.Term(i).Tilde())
			w.uvarint(g.Type(t.Term(i).Type()))
		}
	case *types.Alias:
		w.uvarint(g.Object(t.Obj()))
		w.uvarint(w.originType(t, t.Origin()))
		w.typeParams(t.TypeParams())
		w.typeList(t.TypeArgs())
		w.uvarint(g.Type(t.Rhs()))
	default:
		w.fail("type %s (%T) is neither built from the source nor predeclared", t, t)
	}
}

// nilVar and nilTuple turn typed nil pointers into nil interfaces.
func nilVar(v *types.Var) types.Object {
	if v == nil {
		return nil
	}
	return v
}

func nilTuple(t *types.Tuple) types.Type {
	if t == nil {
		return nil
	}
	return t
}

func (w *graphWriter) originType(t, origin types.Type) uint64 {
	if origin == t {
		return 0
	}
	return w.g.Type(origin)
}

func (w *graphWriter) typeParams(list *types.TypeParamList) {
	w.uvarint(uint64(list.Len()))
	for i := 0; i < list.Len(); i++ {
		w.uvarint(w.g.Type(list.At(i)))
	}
}

func (w *graphWriter) typeList(list *types.TypeList) {
	w.uvarint(uint64(list.Len()))
	for i := 0; i < list.Len(); i++ {
		w.uvarint(w.g.Type(list.At(i)))
	}
}
