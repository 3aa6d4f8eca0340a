package main

import (
	"encoding/json"
	"go/ast"
	"go/parser"
	"go/token"
	"strings"
	"testing"
)

func TestRecordsSpellPositionsAsParsedAndAdjusted(t *testing.T) {
	const name = "/m/p.go"
	const src = "package p\n\nvar v = 1 +\n//line gen.go:10:3\n\t2\n"
	fset := token.NewFileSet()
	f, err := parser.ParseFile(fset, name, src, parser.ParseComments)
	if err != nil {
		t.Fatal(err)
	}
	var sum ast.Expr
	ast.Inspect(f, func(n ast.Node) bool {
		if b, ok := n.(*ast.BinaryExpr); ok {
			sum = b
		}
		return true
	})
	data, err := json.Marshal(printNode(fset, name, sum))
	if err != nil {
		t.Fatal(err)
	}
	for _, field := range []string{`"startPos":[3,9]`, `"endPos":[5,3]`, `"startAdj":[3,9]`, `"endAdj":[10,5,"/m/gen.go"]`} {
		if !strings.Contains(string(data), field) {
			t.Errorf("record %s lacks %s", data, field)
		}
	}
	var back nodeRecord
	if err := json.Unmarshal(data, &back); err != nil {
		t.Fatalf("%s: %v", data, err)
	}
	if want := (linePosition{Filename: "/m/gen.go", Line: 10, Column: 5}); back.EndAdj != want {
		t.Errorf("endAdj read back as %+v, want %+v", back.EndAdj, want)
	}
	if want := (linePosition{Line: 5, Column: 3, own: true}); back.EndPos != want {
		t.Errorf("endPos read back as %+v, want %+v", back.EndPos, want)
	}
}

func TestPositionsOfAnotherShapeAreRejected(t *testing.T) {
	for _, text := range []string{`"3:9"`, `[3]`, `[3,9,"f",1]`, `["3",9]`, `[3,9,7]`} {
		var p linePosition
		if err := json.Unmarshal([]byte(text), &p); err == nil {
			t.Errorf("%s read as %+v, want an error", text, p)
		}
	}
}
