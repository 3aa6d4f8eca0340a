package snapshot

import (
	"fmt"
	"go/ast"
	"go/token"
)

// treeWriter encodes one file's syntax tree. The methods per node kind are
// generated (encode_gen.go); these are the primitives they use.
type treeWriter struct {
	*encoder
	base     int
	comments map[*ast.CommentGroup]uint64
	err      error
}

// writeTree writes f's comment groups, then its tree. Positions are written
// relative to base, the base of f's token.File.
func writeTree(e *encoder, f *ast.File, base int) error {
	if err := checkImports(f); err != nil {
		return err
	}
	w := &treeWriter{encoder: e, base: base, comments: make(map[*ast.CommentGroup]uint64, len(f.Comments))}
	w.uvarint(uint64(len(f.Comments)))
	for i, g := range f.Comments {
		w.comments[g] = uint64(i)
		w.writeCommentGroup(g)
	}
	w.writeFile(f)
	return w.err
}

// checkImports makes sure that File.Imports is exactly the import specs of
// the declarations in order, which is how the reader rebuilds it.
func checkImports(f *ast.File) error {
	n := 0
	for _, d := range f.Decls {
		gen, ok := d.(*ast.GenDecl)
		if !ok || gen.Tok != token.IMPORT {
			continue
		}
		for _, spec := range gen.Specs {
			if n >= len(f.Imports) || f.Imports[n] != spec {
				return fmt.Errorf("%s: import specs differ from the file's import list", f.Name.Name)
			}
			n++
		}
	}
	if n != len(f.Imports) {
		return fmt.Errorf("%s: import specs differ from the file's import list", f.Name.Name)
	}
	return nil
}

func (w *treeWriter) nilNode() { w.uvarint(0) }

func (w *treeWriter) pos(p token.Pos) {
	if p == token.NoPos {
		w.uvarint(0)
		return
	}
	d := int64(p) - int64(w.base)
	w.uvarint(uint64(d<<1^(d>>63)) + 1)
}

func (w *treeWriter) listLen(isNil bool, n int) {
	if isNil {
		w.uvarint(0)
		return
	}
	w.uvarint(uint64(n) + 1)
}

func (w *treeWriter) commentRef(g *ast.CommentGroup) {
	if g == nil {
		w.uvarint(0)
		return
	}
	i, ok := w.comments[g]
	if !ok && w.err == nil {
		w.err = fmt.Errorf("a comment group at %d is not in the file's comment list", g.Pos())
	}
	w.uvarint(i + 1)
}

func (w *treeWriter) unexpected(n ast.Node, category string) {
	if w.err == nil {
		w.err = fmt.Errorf("unexpected %T where an ast.%s belongs", n, category)
	}
	w.uvarint(0)
}
