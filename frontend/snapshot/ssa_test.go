package snapshot_test

import (
	"bytes"
	"context"
	"os"
	"path/filepath"
	"slices"
	"testing"

	"quarlo.dev/frontend/loader"
	"quarlo.dev/frontend/snapshot"
)

// writeModule creates a module in a temporary directory from name/text
// pairs and returns its directory.
func writeModule(t *testing.T, files map[string]string) string {
	t.Helper()
	dir := t.TempDir()
	files["go.mod"] = "module example.com/m\n\ngo 1.23\n"
	for name, text := range files {
		path := filepath.Join(dir, name)
		if err := os.MkdirAll(filepath.Dir(path), 0o755); err != nil {
			t.Fatal(err)
		}
		if err := os.WriteFile(path, []byte(text), 0o644); err != nil {
			t.Fatal(err)
		}
	}
	return dir
}

func load(t *testing.T, dir string) *snapshot.Input {
	t.Helper()
	in, err := loader.Load(context.Background(), dir, func(string, ...any) {})
	if err != nil {
		t.Fatal(err)
	}
	return in
}

func TestBuildSSALeavesIllTypedPackagesOut(t *testing.T) {
	dir := writeModule(t, map[string]string{
		"good/good.go": "package good\n\nfunc F(n int) int { return n + 1 }\n",
		"bad/bad.go":   "package bad\n\nfunc G() int { return \"no\" }\n",
		"user/user.go": "package user\n\nimport \"example.com/m/bad\"\n\nvar V = bad.G()\n",
	})
	in := load(t, dir)
	built := map[string]bool{}
	for i, p := range in.Roots {
		built[p.PkgPath] = in.SSAPackages[i] != nil
	}
	want := map[string]bool{"example.com/m/good": true, "example.com/m/bad": false, "example.com/m/user": false}
	for path, ok := range want {
		if built[path] != ok {
			t.Errorf("SSA package of %s built = %v, want %v", path, built[path], ok)
		}
	}
	var out bytes.Buffer
	if err := snapshot.Write(&out, in); err != nil {
		t.Fatalf("writing a load with ill-typed packages: %v", err)
	}
}

// TestSSAPlanIsStable plans the same module from two loads: the order of
// the records must not depend on map order or on the order of building.
func TestSSAPlanIsStable(t *testing.T) {
	dir := writeModule(t, map[string]string{
		"p/p.go": `package p

type T struct{ n int }

func (t *T) Inc() { t.n++ }
func (t T) Get() int { return t.n }

type E struct {
	T
	name string
}

func Map[K comparable, V any](m map[K]V, f func(V) V) {
	for k, v := range m {
		m[k] = f(v)
	}
}

var counter, limit = 1, 2

func Use() int {
	m := map[string]int{"a": 1}
	Map(m, func(v int) int { return v * 2 })
	var g interface{ Get() int } = &T{}
	return g.Get() + m["a"] + counter + limit
}
`,
	})
	first := snapshot.SSAPlanForTest(load(t, dir))
	for run := 0; run < 3; run++ {
		again := snapshot.SSAPlanForTest(load(t, dir))
		if !slices.Equal(first, again) {
			t.Fatalf("plans differ between loads:\n%v\n%v", first, again)
		}
	}
	for _, want := range []string{"func (*example.com/m/p.E).Inc", "func example.com/m/p.Map[string, int]", "func example.com/m/p.Use$1", "global example.com/m/p.counter"} {
		if !slices.Contains(first, want) {
			t.Errorf("the plan lacks %q: %v", want, first)
		}
	}
}
