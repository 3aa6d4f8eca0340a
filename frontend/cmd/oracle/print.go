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
// was parsed, ignoring line directives.
type nodeRecord struct {
	File  string `json:"file"`
	Kind  string `json:"kind"`
	Start int    `json:"start"`
	End   int    `json:"end"`
	Text  string `json:"text"`
	Error string `json:"error,omitempty"`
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
		File:  name,
		Kind:  reflect.TypeOf(n).Elem().Name(),
		Start: fset.PositionFor(n.Pos(), false).Offset,
		End:   fset.PositionFor(n.End(), false).Offset,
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
