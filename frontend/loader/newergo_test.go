package loader

import (
	"context"
	"os"
	"path/filepath"
	"strings"
	"testing"
)

func TestLowerModFileNamesTheInstalledGoWhereGoModNamesANewerOne(t *testing.T) {
	const installed = "go1.26.8"
	cases := []struct {
		name   string
		goMod  string
		want   string // the copy's go.mod; "" for no copy
		goLine string // the Go the module asks for, when copied
	}{
		{"older go line", "module m\n\ngo 1.22\n", "", ""},
		{"same go line", "module m\n\ngo 1.26.8\n", "", ""},
		{"newer go line", "module m\n\ngo 1.99\n", "module m\n\ngo 1.26.8\n", "1.99"},
		{"newer patch release", "module m\n\ngo 1.26.9\n", "module m\n\ngo 1.26.8\n", "1.26.9"},
		{"newer toolchain line only", "module m\n\ngo 1.22\n\ntoolchain go1.99.1\n", "module m\n\ngo 1.22\n", "1.22"},
		{"both newer, requirements kept",
			"module m\n\ngo 1.99\n\ntoolchain go1.99.1\n\nrequire example.com/d v1.0.0\n",
			"module m\n\ngo 1.26.8\n\nrequire example.com/d v1.0.0\n", "1.99"},
	}
	for _, c := range cases {
		t.Run(c.name, func(t *testing.T) {
			dir := writeFiles(t, map[string]string{"go.mod": c.goMod, "go.sum": "example.com/d v1.0.0 h1:x=\n"})
			f := readModFile(dir)
			if f == nil {
				t.Fatal("go.mod not read")
			}
			lowered, err := lowerModFile(f, dir, installed, t.TempDir())
			if err != nil {
				t.Fatal(err)
			}
			if c.want == "" {
				if lowered != nil {
					t.Fatalf("copied to %s, want no copy", lowered.path)
				}
				return
			}
			if lowered == nil {
				t.Fatal("no copy")
			}
			defer lowered.remove()
			if got := readText(t, lowered.path); got != c.want {
				t.Errorf("copy =\n%s\nwant\n%s", got, c.want)
			}
			if got := readText(t, filepath.Join(filepath.Dir(lowered.path), "go.sum")); got != "example.com/d v1.0.0 h1:x=\n" {
				t.Errorf("go.sum beside the copy = %q", got)
			}
			if lowered.required != c.goLine || lowered.installed != "1.26.8" {
				t.Errorf("required %q, installed %q", lowered.required, lowered.installed)
			}
			if got := readText(t, filepath.Join(dir, "go.mod")); got != c.goMod {
				t.Errorf("the module's own go.mod changed to\n%s", got)
			}
			copyDir := filepath.Dir(lowered.path)
			lowered.remove()
			if _, err := os.Stat(copyDir); !os.IsNotExist(err) {
				t.Errorf("the copy's directory is left behind: %v", err)
			}
		})
	}
}

func TestModFileForInstalledGoLeavesAModuleAloneThatTheFrontEndsGoCovers(t *testing.T) {
	for _, goMod := range []string{
		"module m\n\ngo 1.21\n",
		"module m\n",                       // no go line
		"module m\n\ngo 1.99\nrequire (\n", // the go command reports it
	} {
		dir := writeFiles(t, map[string]string{"go.mod": goMod})
		lowered, err := modFileForInstalledGo(context.Background(), dir, t.TempDir())
		if lowered != nil || err != nil {
			t.Errorf("%q: copy %v, error %v; want neither", goMod, lowered, err)
		}
	}
}

func TestLoadReadsAModuleThatAsksForANewerGo(t *testing.T) {
	dir := writeFiles(t, map[string]string{
		"go.mod": "module example.com/newer\n\ngo 1.99\n\ntoolchain go1.99.1\n",
		"a.go":   "package newer\n\nfunc F() int { return 1 }\n",
	})
	t.Setenv("GOTOOLCHAIN", "local")
	in, err := Load(context.Background(), dir, t.Logf)
	if err != nil {
		t.Fatal(err)
	}
	if len(in.Roots) != 1 || len(in.Roots[0].Errors) != 0 {
		t.Fatalf("roots %v", in.Roots)
	}
	if got := readText(t, filepath.Join(dir, "go.mod")); !strings.Contains(got, "go 1.99") {
		t.Errorf("the module's go.mod changed to\n%s", got)
	}
	if _, err := os.Stat(filepath.Join(dir, "go.sum")); !os.IsNotExist(err) {
		t.Errorf("a go.sum appeared in the module: %v", err)
	}
}

func readText(t *testing.T, path string) string {
	t.Helper()
	data, err := os.ReadFile(path)
	if err != nil {
		t.Fatal(err)
	}
	return string(data)
}
