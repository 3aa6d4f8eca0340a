package loader

import (
	"bytes"
	"fmt"
	"go/ast"
	"go/scanner"
	"go/token"
	"path/filepath"
	"strconv"

	"quarlo.dev/frontend/snapshot"
)

// LineDirectives recomputes the line directives that go/scanner records in a
// file's token.File while scanning src, following the scanner's rules: a
// //line comment counts only at the start of a line, a /*line */ comment
// anywhere; the text ends in ":line" or ":line:col"; a relative file name is
// taken relative to the directory of filename; an empty one with a column
// keeps the current file name. Directives that would not lie beyond the
// previous one, or that point at the end of the file, are dropped as
// token.File drops them.
func LineDirectives(filename string, src []byte) []snapshot.LineInfo {
	if !bytes.Contains(src, []byte("//line ")) && !bytes.Contains(src, []byte("/*line ")) {
		return nil
	}
	d := directiveScan{src: src}
	d.dir, _ = filepath.Split(filename)
	d.name = filename
	for _, offs := range commentOffsets(filename, src) {
		d.comment(offs)
	}
	return d.infos
}

// FileDirectives returns the line directives of tf, the file of the parsed
// tree f with source src. A parse abandoned early (on errors in the package
// clause, or nesting too deep) leaves a tree without a package clause, and
// the scanner has stopped part-way: only the directives it reached are kept,
// those whose position tf reports as the directive says.
func FileDirectives(tf *token.File, f *ast.File, src []byte) []snapshot.LineInfo {
	infos := LineDirectives(tf.Name(), src)
	if f.Package.IsValid() {
		return infos
	}
	for i, li := range infos {
		p := tf.PositionFor(tf.Pos(li.Offset), true)
		if p.Filename != li.Filename || p.Line != li.Line || p.Column != li.Column {
			return infos[:i]
		}
	}
	return infos
}

// commentOffsets returns the offsets of all comments of src, as the scanner
// sees them (not inside strings, runes or other comments).
func commentOffsets(filename string, src []byte) []int {
	fset := token.NewFileSet()
	file := fset.AddFile(filename, -1, len(src))
	var s scanner.Scanner
	s.Init(file, src, func(token.Position, string) {}, scanner.ScanComments)
	var offsets []int
	for {
		pos, tok, _ := s.Scan()
		if tok == token.EOF {
			return offsets
		}
		if tok == token.COMMENT {
			offsets = append(offsets, file.Offset(pos))
		}
	}
}

type directiveScan struct {
	src   []byte
	dir   string
	name  string
	infos []snapshot.LineInfo
}

// comment looks at the comment starting at offs.
func (d *directiveScan) comment(offs int) {
	src := d.src
	var lit []byte
	next := -1
	if src[offs+1] == '/' {
		end := len(src)
		if i := bytes.IndexByte(src[offs:], '\n'); i >= 0 {
			end = offs + i
			next = end + 1
		} else {
			next = end
		}
		lit = src[offs:end]
		// A final '\r' (a CRLF line end) is not part of the directive.
		if len(lit) > 2 && lit[len(lit)-1] == '\r' {
			lit = lit[:len(lit)-1]
		}
		if offs > 0 && src[offs-1] != '\n' {
			return // //line counts only at the start of a line
		}
	} else {
		i := bytes.Index(src[offs+2:], []byte("*/"))
		if i < 0 {
			return // not terminated
		}
		next = offs + 2 + i + 2
		lit = src[offs:next]
	}
	if !bytes.HasPrefix(lit[2:], []byte("line ")) {
		return
	}
	d.directive(next, offs, lit)
}

// directive interprets the text of a line directive comment lit at offs,
// which applies from offset next on.
func (d *directiveScan) directive(next, offs int, text []byte) {
	if text[1] == '*' {
		text = text[:len(text)-2]
	}
	text = text[7:]
	offs += 7

	i, n, ok := trailingDigits(text)
	if i == 0 || !ok {
		return
	}
	const maxLineCol = 1 << 30
	var line, col int
	i2, n2, ok2 := trailingDigits(text[:i-1])
	if ok2 {
		// text is "filename:line:col": i moves to the line, colAt to the column.
		colAt := i
		i = i2
		line, col = n2, n
		if col == 0 || col > maxLineCol {
			return
		}
		text = text[:colAt-1]
	} else {
		line = n
	}
	if line == 0 || line > maxLineCol {
		return
	}
	filename := string(text[:i-1])
	if filename == "" && ok2 {
		filename = d.filenameAt(offs)
	} else if filename != "" {
		filename = filepath.Clean(filename)
		if !filepath.IsAbs(filename) {
			filename = filepath.Join(d.dir, filename)
		}
	}
	if (len(d.infos) == 0 || d.infos[len(d.infos)-1].Offset < next) && next < len(d.src) {
		d.infos = append(d.infos, snapshot.LineInfo{Offset: next, Filename: filename, Line: line, Column: col})
	}
}

// filenameAt is the file name reported for offset offs so far.
func (d *directiveScan) filenameAt(offs int) string {
	name := d.name
	for _, li := range d.infos {
		if li.Offset > offs {
			break
		}
		name = li.Filename
	}
	return name
}

// trailingDigits splits text at its last ':' and parses what follows. It
// returns the index after the ':' (0 when there is none) and the number.
func trailingDigits(text []byte) (int, int, bool) {
	i := bytes.LastIndexByte(text, ':')
	if i < 0 {
		return 0, 0, false
	}
	n, err := strconv.ParseUint(string(text[i+1:]), 10, 0)
	return i + 1, int(n), err == nil
}

// Verify compares the positions that infos give at every line start and at
// every directive with what tf reports; it returns "" when all agree.
func Verify(tf *token.File, infos []snapshot.LineInfo) string {
	lines := tf.Lines()
	check := func(offset int) string {
		want := tf.PositionFor(tf.Pos(offset), true)
		got := Adjusted(tf.Name(), lines, infos, offset)
		if got != want {
			return fmt.Sprintf("offset %d: recomputed %v, scanner recorded %v", offset, got, want)
		}
		return ""
	}
	for _, l := range lines {
		if p := check(l); p != "" {
			return p
		}
	}
	for _, li := range infos {
		if p := check(li.Offset); p != "" {
			return p
		}
	}
	return ""
}

// Adjusted is the position of offset with the line directives infos applied,
// computed as token.File does.
func Adjusted(name string, lines []int, infos []snapshot.LineInfo, offset int) token.Position {
	pos := token.Position{Filename: name, Offset: offset}
	if i := searchLast(len(lines), func(k int) bool { return lines[k] <= offset }); i >= 0 {
		pos.Line, pos.Column = i+1, offset-lines[i]+1
	}
	i := searchLast(len(infos), func(k int) bool { return infos[k].Offset <= offset })
	if i < 0 {
		return pos
	}
	alt := infos[i]
	pos.Filename = alt.Filename
	j := searchLast(len(lines), func(k int) bool { return lines[k] <= alt.Offset })
	if j < 0 {
		return pos
	}
	d := pos.Line - (j + 1)
	pos.Line = alt.Line + d
	if alt.Column == 0 {
		pos.Column = 0
	} else if d == 0 {
		pos.Column = alt.Column + (offset - alt.Offset)
	}
	return pos
}

// searchLast returns the last k in [0, n) for which ok holds, where ok holds
// for a prefix of the range; -1 when it holds for none.
func searchLast(n int, ok func(int) bool) int {
	lo, hi := 0, n
	for lo < hi {
		h := int(uint(lo+hi) >> 1)
		if ok(h) {
			lo = h + 1
		} else {
			hi = h
		}
	}
	return lo - 1
}
