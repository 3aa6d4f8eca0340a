// Package snapshot writes loaded packages as the binary snapshot that the C++
// model reads (the format is described in package schema).
package snapshot

import (
	"bufio"
	"encoding/binary"
	"fmt"
	"go/ast"
	"go/token"
	"go/types"
	"io"
	"sort"

	"golang.org/x/tools/go/packages"
	"golang.org/x/tools/go/ssa"

	"quarlo.dev/frontend/schema"
)

// LineInfo is one line directive of a file, as token.File records it.
type LineInfo struct {
	Offset   int
	Filename string
	Line     int
	Column   int
}

// UnreadableFile is a Go file of a package that the load could not read, so
// that the package has no syntax tree of it; Err says why.
type UnreadableFile struct {
	Name string
	Err  string
}

// Input is what one snapshot holds.
type Input struct {
	Fset      *token.FileSet
	Roots     []*packages.Package
	LineInfos map[*token.File][]LineInfo
	// SSA is the program built from Roots; SSAPackages holds its package
	// of each root, in order (nil where none was built).
	SSA         *ssa.Program
	SSAPackages []*ssa.Package
	// Unreadable holds, for a root package, its files that have no syntax
	// tree because they could not be read.
	Unreadable map[*packages.Package][]UnreadableFile

	// buildSSA, when set, makes SSA and SSAPackages (see BuildSSALater).
	buildSSA func() (*ssa.Program, []*ssa.Package)
}

// BuildSSALater leaves SSA and SSAPackages to build, which Write runs on a
// goroutine of its own while it writes the files, the syntax and the type
// information, so that the two share the processors: the builder only
// reads those. CompleteSSA runs it for a reader of the fields.
func (in *Input) BuildSSALater(build func() (*ssa.Program, []*ssa.Package)) {
	in.buildSSA = build
}

// CompleteSSA sets SSA and SSAPackages if their build is still to come.
func (in *Input) CompleteSSA() {
	if in.buildSSA != nil {
		in.SSA, in.SSAPackages = in.buildSSA()
		in.buildSSA = nil
	}
}

// startSSA runs the pending SSA build, if any, on a goroutine of its own,
// and returns the function that waits for it.
func (in *Input) startSSA() (wait func()) {
	if in.buildSSA == nil {
		return func() {}
	}
	build := in.buildSSA
	in.buildSSA = nil
	done := make(chan struct{})
	go func() {
		defer close(done)
		in.SSA, in.SSAPackages = build()
	}()
	return func() { <-done }
}

// encoder holds the state shared by every section of one stream.
type encoder struct {
	out     *bufio.Writer
	buf     []byte // the payload of the section being built
	strings map[string]uint64
}

func (e *encoder) uvarint(v uint64) { e.buf = binary.AppendUvarint(e.buf, v) }
func (e *encoder) svarint(v int64)  { e.buf = binary.AppendVarint(e.buf, v) }

func (e *encoder) bool(v bool) {
	if v {
		e.buf = append(e.buf, 1)
	} else {
		e.buf = append(e.buf, 0)
	}
}

func (e *encoder) str(s string) {
	if i, ok := e.strings[s]; ok {
		e.uvarint(i + 1)
		return
	}
	e.strings[s] = uint64(len(e.strings))
	e.uvarint(0)
	e.uvarint(uint64(len(s)))
	e.buf = append(e.buf, s...)
}

func (e *encoder) strs(list []string) {
	e.uvarint(uint64(len(list)))
	for _, s := range list {
		e.str(s)
	}
}

// flush writes the built payload as one section.
func (e *encoder) flush(tag uint64) error {
	var head [2 * binary.MaxVarintLen64]byte
	n := binary.PutUvarint(head[:], tag)
	n += binary.PutUvarint(head[n:], uint64(len(e.buf)))
	if _, err := e.out.Write(head[:n]); err != nil {
		return err
	}
	_, err := e.out.Write(e.buf)
	e.buf = e.buf[:0]
	return err
}

// stream assigns the indices that sections refer to each other by.
type stream struct {
	encoder
	in       *Input
	layout   *FileLayout // the snapshot's file bases
	files    map[*token.File]uint64
	syntax   map[*ast.File]uint64
	modules  map[*packages.Module]uint64
	packages map[*packages.Package]uint64
	graph    *TypeGraph
	roots    map[*packages.Package]bool
	waitSSA  func()              // returns once in's SSA fields are set
	order    []*packages.Package // every package of the stream, in packageOrder
}

// Write writes the snapshot of in to w.
func Write(w io.Writer, in *Input) error {
	waitSSA := in.startSSA()
	// The build ends before Write returns, even when writing failed.
	defer waitSSA()
	s := &stream{
		waitSSA:  waitSSA,
		encoder:  encoder{out: bufio.NewWriterSize(w, 1<<20), strings: map[string]uint64{}},
		in:       in,
		layout:   NewFileLayout(in.Fset),
		files:    map[*token.File]uint64{},
		syntax:   map[*ast.File]uint64{},
		modules:  map[*packages.Module]uint64{},
		packages: map[*packages.Package]uint64{},
		graph:    newTypeGraph(in.Fset),
	}
	s.graph.fromSource = map[*types.Package]bool{}
	for _, p := range in.Roots {
		if p.Types != nil {
			s.graph.fromSource[p.Types] = true
		}
	}
	s.order = packageOrder(in.Roots)
	s.graph.loadedAs = loadedIDs(s.order)
	if err := s.write(); err != nil {
		return err
	}
	return s.out.Flush()
}

func (s *stream) write() error {
	if _, err := s.out.WriteString(schema.Magic); err != nil {
		return err
	}
	s.uvarint(schema.Version)
	if _, err := s.out.Write(s.buf); err != nil {
		return err
	}
	s.buf = s.buf[:0]
	if err := s.writeFiles(); err != nil {
		return err
	}
	order := s.order
	for i, p := range order {
		s.packages[p] = uint64(i)
	}
	for _, p := range order {
		if err := s.writePackage(p); err != nil {
			return fmt.Errorf("package %s: %w", p.ID, err)
		}
	}
	// The plan of the SSA sections is made while the type information is
	// written; the build ends first, even when writing fails.
	waitPlan := s.startPlanSSA()
	defer waitPlan()
	s.roots = map[*packages.Package]bool{}
	for _, p := range s.in.Roots {
		s.roots[p] = true
	}
	for _, p := range order {
		if err := s.writeTypesInfo(p); err != nil {
			return fmt.Errorf("type information of %s: %w", p.ID, err)
		}
	}
	s.uvarint(uint64(len(s.in.Roots)))
	for _, p := range s.in.Roots {
		s.uvarint(s.packages[p])
	}
	if err := s.flush(schema.SectionRoots); err != nil {
		return err
	}
	if err := s.writeSSA(waitPlan()); err != nil {
		return err
	}
	return s.flush(schema.SectionEnd)
}

// writeFiles writes every file of the file set, parsed or made up by the
// export data importer, so that every position of the load can be resolved;
// in the order and with the bases of the snapshot's layout.
func (s *stream) writeFiles() error {
	for _, f := range s.layout.Files() {
		s.files[f] = uint64(len(s.files))
		s.str(f.Name())
		s.uvarint(uint64(s.layout.Base(f)))
		s.uvarint(uint64(f.Size()))
		lines := f.Lines()
		s.uvarint(uint64(len(lines)))
		prev := 0
		for _, l := range lines {
			s.uvarint(uint64(l - prev))
			prev = l
		}
		infos := s.in.LineInfos[f]
		s.uvarint(uint64(len(infos)))
		for _, li := range infos {
			s.uvarint(uint64(li.Offset))
			s.str(li.Filename)
			s.uvarint(uint64(li.Line))
			s.uvarint(uint64(li.Column))
		}
		if err := s.flush(schema.SectionFile); err != nil {
			return err
		}
	}
	return nil
}

// loadedIDs maps the types of each of pkgs to the package's ID.
func loadedIDs(pkgs []*packages.Package) map[*types.Package]string {
	ids := map[*types.Package]string{}
	for _, p := range pkgs {
		if p.Types != nil {
			ids[p.Types] = p.ID
		}
	}
	return ids
}

// packageOrder lists the packages reachable from roots, each once, every
// package after the ones it imports (imports followed in path order).
func packageOrder(roots []*packages.Package) []*packages.Package {
	var order []*packages.Package
	seen := map[*packages.Package]bool{}
	var visit func(p *packages.Package)
	visit = func(p *packages.Package) {
		if seen[p] {
			return
		}
		seen[p] = true
		for _, path := range sortedImports(p) {
			visit(p.Imports[path])
		}
		order = append(order, p)
	}
	for _, p := range roots {
		visit(p)
	}
	return order
}

func sortedImports(p *packages.Package) []string {
	paths := make([]string, 0, len(p.Imports))
	for path, imp := range p.Imports {
		if imp != nil {
			paths = append(paths, path)
		}
	}
	sort.Strings(paths)
	return paths
}

func (s *stream) writePackage(p *packages.Package) error {
	syntax := make([]uint64, 0, len(p.Syntax))
	for _, f := range p.Syntax {
		i, err := s.syntaxIndex(f)
		if err != nil {
			return err
		}
		syntax = append(syntax, i)
	}
	module, err := s.moduleRef(p.Module)
	if err != nil {
		return err
	}
	s.str(p.ID)
	s.str(p.PkgPath)
	s.str(p.Name)
	s.strs(p.GoFiles)
	s.strs(p.CompiledGoFiles)
	s.uvarint(uint64(len(syntax)))
	for _, i := range syntax {
		s.uvarint(i)
	}
	s.uvarint(uint64(len(p.Errors)))
	for _, e := range p.Errors {
		s.str(e.Pos)
		s.str(e.Msg)
		s.svarint(int64(e.Kind))
	}
	unreadable := s.in.Unreadable[p]
	s.uvarint(uint64(len(unreadable)))
	for _, f := range unreadable {
		s.str(f.Name)
		s.str(f.Err)
	}
	s.uvarint(module)
	imports := sortedImports(p)
	s.uvarint(uint64(len(imports)))
	for _, path := range imports {
		s.str(path)
		s.uvarint(s.packages[p.Imports[path]])
	}
	return s.flush(schema.SectionPackage)
}

// moduleRef writes m's section the first time and returns 1 + its index.
func (s *stream) moduleRef(m *packages.Module) (uint64, error) {
	if m == nil {
		return 0, nil
	}
	if i, ok := s.modules[m]; ok {
		return i + 1, nil
	}
	i := uint64(len(s.modules))
	s.modules[m] = i
	s.str(m.Path)
	s.str(m.Version)
	s.bool(m.Main)
	s.str(m.Dir)
	s.str(m.GoMod)
	s.str(m.GoVersion)
	text := ""
	if m.Error != nil {
		text = m.Error.Err
	}
	s.str(text)
	return i + 1, s.flush(schema.SectionModule)
}

// syntaxIndex writes f's section the first time and returns its index. The
// loader shares one tree between a package and its test variant.
func (s *stream) syntaxIndex(f *ast.File) (uint64, error) {
	if i, ok := s.syntax[f]; ok {
		return i, nil
	}
	tf := s.in.Fset.File(f.FileStart)
	fileRef := uint64(0)
	base := 0
	if tf != nil {
		fileRef = s.files[tf] + 1
		base = tf.Base()
	}
	s.uvarint(fileRef)
	if err := writeTree(&s.encoder, f, base); err != nil {
		return 0, err
	}
	i := uint64(len(s.syntax))
	s.syntax[f] = i
	return i, s.flush(schema.SectionSyntax)
}
