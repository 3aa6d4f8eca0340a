package main

import (
	"bytes"
	"encoding/json"
	"os"
	"path/filepath"
	"strings"
	"testing"
)

func TestRunRejectsBadCommandLines(t *testing.T) {
	cases := [][]string{nil, {"bogus"}, {"print"}, {"print", "-nosuchflag", "./..."}}
	for _, args := range cases {
		var out, errOut bytes.Buffer
		if code := run(args, &out, &errOut); code != 2 {
			t.Errorf("run(%q) = %d, want 2", args, code)
		}
		if !strings.Contains(errOut.String(), "usage") && !strings.Contains(errOut.String(), "flag") {
			t.Errorf("run(%q) stderr = %q, want a usage message", args, errOut.String())
		}
	}
}

func TestPrintWritesOneRecordPerExpressionAndStatement(t *testing.T) {
	dir := t.TempDir()
	write := func(name, text string) {
		if err := os.WriteFile(filepath.Join(dir, name), []byte(text), 0o644); err != nil {
			t.Fatal(err)
		}
	}
	write("go.mod", "module example.com/m\n\ngo 1.22\n")
	write("m.go", "package m\n\ntype T struct {\n\t// doc\n\tA int // line\n}\n\nfunc f(a, b int) int { return a*b+1 }\n")

	var out, errOut bytes.Buffer
	if code := run([]string{"print", "-dir", dir, "./..."}, &out, &errOut); code != 0 {
		t.Fatalf("run = %d, stderr %q", code, errOut.String())
	}
	texts := map[string][]string{}
	for _, line := range strings.Split(strings.TrimSuffix(out.String(), "\n"), "\n") {
		var rec nodeRecord
		if err := json.Unmarshal([]byte(line), &rec); err != nil {
			t.Fatalf("bad record %q: %v", line, err)
		}
		if filepath.Base(rec.File) != "m.go" || rec.Start >= rec.End {
			t.Errorf("record %+v: want m.go and a non-empty range", rec)
		}
		texts[rec.Kind] = append(texts[rec.Kind], rec.Text)
	}
	want := map[string]string{
		"StructType": "struct {\n\tA int\n}",
		"BinaryExpr": "a*b + 1",
		"ReturnStmt": "return a*b + 1",
		"BlockStmt":  "{\n\treturn a*b + 1\n}",
	}
	for kind, text := range want {
		if got := texts[kind]; len(got) == 0 || got[0] != text {
			t.Errorf("%s printed %q, want %q first", kind, got, text)
		}
	}
}
