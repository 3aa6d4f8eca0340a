package loader

import (
	"fmt"
	"go/parser"
	"go/token"
	"math/rand"
	"strings"
	"testing"
)

// checkAgainstScanner parses src as go/parser does and compares, at every
// offset, the positions that the recomputed directives give with those of the
// token.File that the scanner filled.
func checkAgainstScanner(t *testing.T, name, src string) {
	t.Helper()
	fset := token.NewFileSet()
	f, _ := parser.ParseFile(fset, name, src, parseMode)
	tf := tokenFile(fset, f, name)
	infos := FileDirectives(tf, f, []byte(src))
	for offset := 0; offset <= len(src); offset++ {
		want := tf.PositionFor(tf.Pos(offset), true)
		got := Adjusted(tf.Name(), tf.Lines(), infos, offset)
		if got != want {
			t.Fatalf("%q offset %d: recomputed %v, scanner %v (directives %+v)", src, offset, got, want, infos)
		}
	}
	if problem := Verify(tf, infos); problem != "" {
		t.Fatalf("%q: Verify: %s", src, problem)
	}
}

func TestLineDirectivesMatchTheScanner(t *testing.T) {
	cases := []string{
		"package p\n//line a.go:10\nvar x = 1\n",
		"package p\n//line a.go:10:5\nvar x = 1\n",
		"package p\nvar x = /*line b.go:20:3*/ 1\nvar y = 2\n",
		"package p\nvar x = /*line b.go:20*/ 1\nvar y = 2\n",
		"package p\n//line :30:2\nvar x = 1\n",
		"package p\n//line c.go:1\n//line :30:2\nvar x = 1\n",
		"package p\n//line :30\nvar x = 1\n",           // empty name without a column
		"package p\n//line sub/../d.go:5\nvar x = 1\n", // cleaned and made relative to the file
		"package p\n//line /abs/e.go:5\nvar x = 1\n",
		"package p\n//line C:\\win\\f.go:7\nvar x = 1\n",
		"package p\n  //line late.go:5\nvar x = 1\n", // not at the start of a line
		"package p\nvar s = \"//line str.go:5\"\nvar x = 1\n",
		"package p\n/* //line inner.go:5 */\nvar x = 1\n",
		"package p\n//line zero.go:0\nvar x = 1\n",
		"package p\n//line col0.go:3:0\nvar x = 1\n",
		"package p\n//line big.go:9999999999\nvar x = 1\n",
		"package p\n//line bad.go:x\nvar x = 1\n",
		"package p\n//line nocolon\nvar x = 1\n",
		"package p\n//line crlf.go:8\r\nvar x = 1\r\n",
		"package p\n/*line cr.go:8\r*/var x = 1\n",
		"package p\nvar x = 1\n//line eof.go:9", // points at the end of the file: dropped
		"package p\nvar x = 1\n/*line eof2.go:9*/",
		"package p\n/*line a.go:1*//*line b.go:2*/var x = 1\n",
		"\ufeff//line bom.go:4\npackage p\n",
		"package p\n/*line open.go:4\nvar x = 1\n",
		"//line first.go:100\npackage p\n",
		"package p\n//line  spaced name.go:3:4\nvar x = 1\n",
		"package p\n//line e.go:bad\nvar x = 1\n//line later.go:3\nvar y = 2\n", // parse abandoned
		"package p\n//line ok.go:2\n//line e.go:bad\nvar x = 1\n",               // after one directive
	}
	for _, src := range cases {
		checkAgainstScanner(t, "/dir/x.go", src)
	}
}

func TestLineDirectivesOfRandomSources(t *testing.T) {
	fragments := []string{
		"//line a.go:10\n", "//line a.go:10:4\n", "//line :7:2\n", "//line :7\n",
		"/*line b.go:3:1*/", "/*line b.go:3*/", "var x = 1\n", "var y = \"//line s.go:1\"\n",
		"  //line c.go:5\n", "\n", "x := /*line d.go:9:9*/ y\n", "//line e.go:bad\n", "\r\n",
	}
	rng := rand.New(rand.NewSource(1))
	for i := 0; i < 300; i++ {
		var b strings.Builder
		b.WriteString("package p\n")
		for n := rng.Intn(8); n >= 0; n-- {
			b.WriteString(fragments[rng.Intn(len(fragments))])
		}
		checkAgainstScanner(t, fmt.Sprintf("/dir/r%d.go", i), b.String())
	}
}

func TestSourcesWithoutDirectivesAreSkipped(t *testing.T) {
	if infos := LineDirectives("x.go", []byte("package p\n// line a.go:1\n")); infos != nil {
		t.Errorf("got %+v", infos)
	}
}
