package ssaoracle

import (
	"bytes"
	"os"
	"path/filepath"
	"strings"
	"testing"
)

func TestRunRejectsBadCommandLines(t *testing.T) {
	for _, args := range [][]string{nil, {"a", "b"}, {"-kinds", "dir"}, {"-nosuchflag"}} {
		var out, errOut bytes.Buffer
		if code := Run(args, &out, &errOut); code != 2 {
			t.Errorf("Run(%q) = %d, want 2", args, code)
		}
	}
}

func TestRunPrintsEveryFunctionWithABody(t *testing.T) {
	dir := t.TempDir()
	write := func(name, text string) {
		if err := os.WriteFile(filepath.Join(dir, name), []byte(text), 0o644); err != nil {
			t.Fatal(err)
		}
	}
	write("go.mod", "module example.com/m\n\ngo 1.23\n")
	write("m.go", "package m\n\nfunc f(n int) int {\n\tg := func() int { return n }\n\treturn g()\n}\n")
	var out, errOut bytes.Buffer
	if code := Run([]string{dir}, &out, &errOut); code != 0 {
		t.Fatalf("Run = %d, stderr %q", code, errOut.String())
	}
	var keys []string
	for _, line := range strings.Split(out.String(), "\n") {
		if key, ok := strings.CutPrefix(line, "func "); ok {
			keys = append(keys, key[:strings.Index(key, " @")])
		}
	}
	want := []string{"example.com/m.f", "example.com/m.f$1", "example.com/m.init"}
	if strings.Join(keys, " ") != strings.Join(want, " ") {
		t.Errorf("functions = %v, want %v", keys, want)
	}
	if !strings.Contains(out.String(), "freevar 0 n *int refs") {
		t.Errorf("the closure's free variable is missing:\n%s", out.String())
	}
}
