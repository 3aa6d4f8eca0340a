package loader

import (
	"context"
	"sort"
	"testing"

	"golang.org/x/tools/go/ssa"
)

// Debug references are built for the functions of the files that are
// analysed from their package, test files excepted: a package's own
// functions get them; those of its test files (in the test variant or an
// external test package) and the variant's copies of the package's
// functions do not.
func TestDebugReferencesOnlyForTheNonTestFilesOfAPackage(t *testing.T) {
	dir := writeFiles(t, map[string]string{
		"go.mod": "module example.com/m\n\ngo 1.22\n",
		"a/a.go": "package a\n\nfunc A(x int) int { y := x + 1; return y }\n\n" +
			"func G[T any](v T) T { w := v; return w }\n",
		"a/a_test.go": "package a\n\nimport \"testing\"\n\n" +
			"func TestA(t *testing.T) { y := A(1); _ = G(y) }\n",
		"b/b.go": "package b\n\nimport \"example.com/m/a\"\n\nfunc B() float64 { return a.G(1.5) }\n",
		"a/x_test.go": "package a_test\n\nimport (\n\t\"testing\"\n\n\t\"example.com/m/a\"\n)\n\n" +
			"func TestX(t *testing.T) { z := a.A(2); _ = a.G(\"s\"); _ = z }\n",
	})
	in, err := Load(context.Background(), dir, t.Logf)
	if err != nil {
		t.Fatal(err)
	}
	in.CompleteSSA()
	got := map[string]bool{}
	for i, p := range in.Roots {
		pkg := in.SSAPackages[i]
		if pkg == nil {
			continue
		}
		for _, m := range pkg.Members {
			if fn, ok := m.(*ssa.Function); ok && fn.Synthetic == "" {
				got[p.ID+" "+fn.Name()] = hasDebugRef(fn)
			}
		}
	}
	want := map[string]bool{
		"example.com/m/a A":                                 true,
		"example.com/m/a G":                                 true,
		"example.com/m/a [example.com/m/a.test] TestA":      false,
		"example.com/m/a [example.com/m/a.test] A":          false,
		"example.com/m/a_test [example.com/m/a.test] TestX": false,
		"example.com/m/b B":                                 true,
	}
	for name, w := range want {
		g, ok := got[name]
		if !ok {
			t.Errorf("no function %q among %v", name, keys(got))
		} else if g != w {
			t.Errorf("%s: debug references %v, want %v", name, g, w)
		}
	}
}

func hasDebugRef(fn *ssa.Function) bool {
	for _, b := range fn.Blocks {
		for _, instr := range b.Instrs {
			if _, ok := instr.(*ssa.DebugRef); ok {
				return true
			}
		}
	}
	return false
}

func keys(m map[string]bool) []string {
	var out []string
	for k := range m {
		out = append(out, k)
	}
	sort.Strings(out)
	return out
}
