// Package dump prints a loaded module as text: the file table, the packages
// and every syntax tree with every field and position. The C++ model prints
// the same text from a snapshot, so that tests can compare the two.
package dump

import (
	"fmt"
	"go/ast"
	"go/token"
	"io"
	"reflect"
	"sort"
	"strings"

	"golang.org/x/tools/go/packages"

	"quarlo.dev/frontend/schema"
	"quarlo.dev/frontend/snapshot"
)

// Write prints in to w.
func Write(w io.Writer, in *snapshot.Input) error {
	d := &dumper{in: in, layout: snapshot.NewFileLayout(in.Fset)}
	d.files()
	d.packages()
	d.trees()
	_, err := io.WriteString(w, d.b.String())
	return err
}

type dumper struct {
	in     *snapshot.Input
	layout *snapshot.FileLayout // the bases and positions as the snapshot has them
	b      strings.Builder
}

func (d *dumper) line(indent int, format string, args ...any) {
	d.b.WriteString(strings.Repeat(" ", indent))
	fmt.Fprintf(&d.b, format, args...)
	d.b.WriteByte('\n')
}

func (d *dumper) files() {
	for _, f := range d.layout.Files() {
		d.line(0, "file %s base=%d size=%d lines=%d", Escape(f.Name()), d.layout.Base(f), f.Size(), len(f.Lines()))
		for _, li := range d.in.LineInfos[f] {
			d.line(2, "directive %d %s %d %d", li.Offset, Escape(li.Filename), li.Line, li.Column)
		}
	}
}

func (d *dumper) packages() {
	var all []*packages.Package
	seen := map[*packages.Package]bool{}
	var visit func(p *packages.Package)
	visit = func(p *packages.Package) {
		if p == nil || seen[p] {
			return
		}
		seen[p] = true
		all = append(all, p)
		for _, imp := range p.Imports {
			visit(imp)
		}
	}
	for _, p := range d.in.Roots {
		visit(p)
		d.line(0, "root %s", Escape(p.ID))
	}
	sort.Slice(all, func(i, j int) bool { return all[i].ID < all[j].ID })
	for _, p := range all {
		d.pkg(p)
	}
}

func (d *dumper) pkg(p *packages.Package) {
	d.line(0, "package %s path=%s name=%s", Escape(p.ID), Escape(p.PkgPath), Escape(p.Name))
	for _, f := range p.GoFiles {
		d.line(2, "gofile %s", Escape(f))
	}
	for _, f := range p.CompiledGoFiles {
		d.line(2, "compiled %s", Escape(f))
	}
	for _, f := range p.Syntax {
		d.line(2, "syntax %s", Escape(d.fileName(f)))
	}
	for _, e := range p.Errors {
		d.line(2, "error %d %s %s", e.Kind, Escape(e.Pos), Escape(e.Msg))
	}
	for _, f := range d.in.Unreadable[p] {
		d.line(2, "unreadable %s %s", Escape(f.Name), Escape(f.Err))
	}
	if m := p.Module; m != nil {
		errText := ""
		if m.Error != nil {
			errText = m.Error.Err
		}
		d.line(2, "module %s version=%s main=%t dir=%s gomod=%s go=%s error=%s", Escape(m.Path),
			Escape(m.Version), m.Main, Escape(m.Dir), Escape(m.GoMod), Escape(m.GoVersion), Escape(errText))
	}
	paths := make([]string, 0, len(p.Imports))
	for path := range p.Imports {
		paths = append(paths, path)
	}
	sort.Strings(paths)
	for _, path := range paths {
		d.line(2, "import %s %s", Escape(path), Escape(p.Imports[path].ID))
	}
}

func (d *dumper) fileName(f *ast.File) string {
	if tf := d.in.Fset.File(f.FileStart); tf != nil {
		return tf.Name()
	}
	return "?"
}

// trees prints every distinct tree, ordered by file name.
func (d *dumper) trees() {
	seen := map[*ast.File]bool{}
	var files []*ast.File
	for _, p := range d.in.Roots {
		for _, f := range p.Syntax {
			if !seen[f] {
				seen[f] = true
				files = append(files, f)
			}
		}
	}
	sort.SliceStable(files, func(i, j int) bool { return d.fileName(files[i]) < d.fileName(files[j]) })
	for _, f := range files {
		d.line(0, "tree %s generated=%t", Escape(d.fileName(f)), ast.IsGenerated(f))
		t := treeDumper{dumper: d, groups: map[*ast.CommentGroup]int{}}
		for i, g := range f.Comments {
			t.groups[g] = i
		}
		t.node(2, reflect.ValueOf(f))
		d.line(2, "inspect %s", inspectOrder(f))
	}
}

// inspectOrder lists the kind numbers in the order ast.Inspect meets the
// nodes, with "." for each call without a node.
func inspectOrder(f *ast.File) string {
	var b strings.Builder
	ast.Inspect(f, func(n ast.Node) bool {
		if n == nil {
			b.WriteString(".")
			return true
		}
		fmt.Fprintf(&b, " %d", schema.KindNumber(reflect.TypeOf(n).Elem().Name()))
		return true
	})
	return b.String()
}

type treeDumper struct {
	*dumper
	groups map[*ast.CommentGroup]int
}

// Pos formats a position with its offset and both spellings.
func (d *dumper) Pos(p token.Pos) string {
	if p == token.NoPos {
		return "-"
	}
	adj := d.in.Fset.PositionFor(p, true)
	raw := d.in.Fset.PositionFor(p, false)
	return fmt.Sprintf("%d[%d %s|%s]", d.layout.Pos(p), raw.Offset, Escape(adj.String()), Escape(raw.String()))
}

var kindsByName = func() map[string]schema.Kind {
	m := map[string]schema.Kind{}
	for _, k := range schema.Kinds {
		m[k.Name] = k
	}
	return m
}()

// node prints the node in v (a pointer to a go/ast struct).
func (t *treeDumper) node(indent int, v reflect.Value) {
	n := v.Interface().(ast.Node)
	name := v.Elem().Type().Name()
	t.line(indent, "%s %s %s", name, t.Pos(n.Pos()), t.Pos(n.End()))
	if g, ok := n.(*ast.CommentGroup); ok {
		t.line(indent+2, "Text(): %s", Escape(g.Text()))
	}
	for _, f := range kindsByName[name].Fields {
		t.field(indent+2, f, v.Elem().FieldByName(f.Name))
	}
}

func (t *treeDumper) field(indent int, f schema.Field, v reflect.Value) {
	switch f.Wire {
	case schema.WirePos:
		t.line(indent, "%s: %s", f.Name, t.Pos(token.Pos(v.Int())))
	case schema.WireToken:
		tok := token.Token(v.Int())
		t.line(indent, "%s: %d(%s)", f.Name, tok, Escape(tok.String()))
	case schema.WireBool:
		t.line(indent, "%s: %t", f.Name, v.Bool())
	case schema.WireString:
		t.line(indent, "%s: %s", f.Name, Escape(v.String()))
	case schema.WireChanDir:
		t.line(indent, "%s: %d", f.Name, v.Int())
	case schema.WireNode:
		t.child(indent, f.Name, v)
	case schema.WireNodeList, schema.WireFileComments:
		t.list(indent, f.Name, v)
	case schema.WireCommentGroup:
		if v.IsNil() {
			t.line(indent, "%s: nil", f.Name)
		} else {
			t.line(indent, "%s: #%d", f.Name, t.groups[v.Interface().(*ast.CommentGroup)])
		}
	case schema.WireFileImports:
		t.line(indent, "%s: [%d]", f.Name, v.Len())
		for i := 0; i < v.Len(); i++ {
			t.line(indent+2, "%s", t.Pos(v.Index(i).Interface().(ast.Node).Pos()))
		}
	}
}

func (t *treeDumper) child(indent int, name string, v reflect.Value) {
	if v.Kind() == reflect.Interface {
		v = v.Elem()
	}
	if !v.IsValid() || v.IsNil() {
		t.line(indent, "%s: nil", name)
		return
	}
	t.line(indent, "%s:", name)
	t.node(indent+2, v)
}

func (t *treeDumper) list(indent int, name string, v reflect.Value) {
	if v.IsNil() {
		t.line(indent, "%s: nil-list", name)
		return
	}
	t.line(indent, "%s: [%d]", name, v.Len())
	for i := 0; i < v.Len(); i++ {
		t.child(indent+2, "-", v.Index(i))
	}
}

// Escape spells s with every byte outside printable ASCII, the backslash and
// the double quote as \xNN, so that both sides print the same bytes.
func Escape(s string) string {
	var b strings.Builder
	b.WriteByte('"')
	for i := 0; i < len(s); i++ {
		c := s[i]
		if c < 0x20 || c >= 0x7f || c == '\\' || c == '"' {
			fmt.Fprintf(&b, "\\x%02x", c)
		} else {
			b.WriteByte(c)
		}
	}
	b.WriteByte('"')
	return b.String()
}
