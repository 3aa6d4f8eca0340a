package main

import (
	"bufio"
	"bytes"
	"encoding/json"
	"flag"
	"fmt"
	"go/ast"
	"go/printer"
	"go/token"
	"io"
	"reflect"
)

// printConfig is the layout that the analyzer's printer reproduces: the
// standard formatter's spacing and alignment, tabs for indentation.
var printConfig = printer.Config{Mode: printer.UseSpaces | printer.TabIndent, Tabwidth: 8}

// nodeRecord is one printed node. Offsets are byte offsets in the file as it
// was parsed, ignoring line directives. The four positions are go/token's
// spelling of the node's start and end, first as parsed, then with the line
// directives applied.
type nodeRecord struct {
	File     string       `json:"file"`
	Kind     string       `json:"kind"`
	Start    int          `json:"start"`
	End      int          `json:"end"`
	StartPos linePosition `json:"startPos"`
	EndPos   linePosition `json:"endPos"`
	StartAdj linePosition `json:"startAdj"`
	EndAdj   linePosition `json:"endAdj"`
	Text     string       `json:"text"`
	Error    string       `json:"error,omitempty"`
}

// linePosition is a token.Position without its offset, written as
// [line, column] when its file name is the record's file and as
// [line, column, filename] otherwise: most positions name their own file,
// and the records of a whole module would grow by half if every one
// repeated it.
type linePosition struct {
	Filename string
	Line     int
	Column   int
	own      bool // Filename is the record's file
}

// MarshalJSON writes the array form.
func (p linePosition) MarshalJSON() ([]byte, error) {
	if p.own {
		return json.Marshal([2]int{p.Line, p.Column})
	}
	return json.Marshal([3]any{p.Line, p.Column, p.Filename})
}

// UnmarshalJSON reads either array form; a position read without a file
// name has Filename "" and own set.
func (p *linePosition) UnmarshalJSON(data []byte) error {
	var parts []json.RawMessage
	if err := json.Unmarshal(data, &parts); err != nil {
		return err
	}
	if len(parts) != 2 && len(parts) != 3 {
		return fmt.Errorf("position %s: want 2 or 3 elements", data)
	}
	*p = linePosition{own: len(parts) == 2}
	if err := json.Unmarshal(parts[0], &p.Line); err != nil {
		return err
	}
	if err := json.Unmarshal(parts[1], &p.Column); err != nil {
		return err
	}
	if len(parts) == 3 {
		return json.Unmarshal(parts[2], &p.Filename)
	}
	return nil
}

// positionIn spells out pos for a record of file name.
func positionIn(fset *token.FileSet, name string, pos token.Pos, adjusted bool) linePosition {
	p := fset.PositionFor(pos, adjusted)
	return linePosition{Filename: p.Filename, Line: p.Line, Column: p.Column, own: p.Filename == name}
}

// runPrint implements the print command.
func runPrint(args []string, stdout, stderr io.Writer) int {
	flags := flag.NewFlagSet("print", flag.ContinueOnError)
	flags.SetOutput(stderr)
	dir := flags.String("dir", "", "directory in which the patterns are resolved")
	tests := flags.Bool("tests", false, "include the packages' test files")
	if err := flags.Parse(args); err != nil {
		return 2
	}
	if flags.NArg() == 0 {
		fmt.Fprintln(stderr, usage)
		return 2
	}
	files, err := loadFiles(*dir, *tests, flags.Args(), stderr)
	if err != nil {
		fmt.Fprintf(stderr, "quarlo-golang-oracle: %v\n", err)
		return 1
	}
	out := bufio.NewWriterSize(stdout, 1<<20)
	enc := json.NewEncoder(out)
	enc.SetEscapeHTML(false)
	for _, f := range files {
		if err := writeFileRecords(enc, f); err != nil {
			fmt.Fprintf(stderr, "quarlo-golang-oracle: %v\n", err)
			return 1
		}
	}
	if err := out.Flush(); err != nil {
		fmt.Fprintf(stderr, "quarlo-golang-oracle: %v\n", err)
		return 1
	}
	return 0
}

// writeFileRecords prints every expression and statement of one file, in the
// order of a depth-first walk.
func writeFileRecords(enc *json.Encoder, f parsedFile) error {
	detachComments(f.syntax)
	var werr error
	ast.Inspect(f.syntax, func(n ast.Node) bool {
		if werr != nil || n == nil {
			return false
		}
		switch n.(type) {
		case ast.Expr, ast.Stmt:
			werr = enc.Encode(printNode(f.fset, f.name, n))
		}
		return true
	})
	return werr
}

// printNode prints one node in the canonical layout.
func printNode(fset *token.FileSet, name string, n ast.Node) nodeRecord {
	rec := nodeRecord{
		File:     name,
		Kind:     reflect.TypeOf(n).Elem().Name(),
		Start:    fset.PositionFor(n.Pos(), false).Offset,
		End:      fset.PositionFor(n.End(), false).Offset,
		StartPos: positionIn(fset, name, n.Pos(), false),
		EndPos:   positionIn(fset, name, n.End(), false),
		StartAdj: positionIn(fset, name, n.Pos(), true),
		EndAdj:   positionIn(fset, name, n.End(), true),
	}
	var buf bytes.Buffer
	if err := printConfig.Fprint(&buf, fset, n); err != nil {
		rec.Error = err.Error()
	}
	rec.Text = buf.String()
	return rec
}

// detachComments removes the comment groups that hang on declarations,
// specs and fields. The analyzer prints nodes without any comment, while
// go/printer would print these when it is given a node rather than a file;
// dropping them changes no position, so the layout is otherwise the same.
func detachComments(file *ast.File) {
	ast.Inspect(file, func(n ast.Node) bool {
		switch n := n.(type) {
		case *ast.Field:
			n.Doc, n.Comment = nil, nil
		case *ast.ImportSpec:
			n.Doc, n.Comment = nil, nil
		case *ast.ValueSpec:
			n.Doc, n.Comment = nil, nil
		case *ast.TypeSpec:
			n.Doc, n.Comment = nil, nil
		case *ast.GenDecl:
			n.Doc = nil
		case *ast.FuncDecl:
			n.Doc = nil
		}
		return true
	})
}
