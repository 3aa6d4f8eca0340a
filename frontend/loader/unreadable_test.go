package loader

import (
	"context"
	"os"
	"path/filepath"
	"reflect"
	"sort"
	"strings"
	"testing"

	"quarlo.dev/frontend/snapshot"
)

// writeFiles creates the files of a module below a fresh directory.
func writeFiles(t *testing.T, files map[string]string) string {
	t.Helper()
	dir := t.TempDir()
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

// unreadableByPackage is the loader's finding as package ID -> "name: error" lines.
func unreadableByPackage(in *snapshot.Input) map[string][]string {
	got := map[string][]string{}
	for p, files := range in.Unreadable {
		for _, f := range files {
			got[p.ID] = append(got[p.ID], f.Name+": "+f.Err)
		}
		sort.Strings(got[p.ID])
	}
	return got
}

// Every way a Go file of a module can be lost is found, and nothing that the
// go command leaves out on purpose is.
func TestUnreadableFilesAreFoundWithTheirRealNames(t *testing.T) {
	dir := writeFiles(t, map[string]string{
		"go.mod":              "module example.com/t\n\ngo 1.22\n",
		"a.go":                "package t\n",
		"a_test.go":           "package t\n",
		"c\xff.go":            "package t\n",
		"sub\xfe/s.go":        "package s\n",
		"x_windows.go":        "package t\n",
		"ignored.go":          "//go:build ignore\n\npackage t\n",
		"future.go":           "//go:build go1.99\n\npackage t\n",
		"_underscore.go":      "package t\n",
		".dot.go":             "package t\n",
		"doc.go":              "package documentation\n",
		"testdata/t.go":       "package t\n",
		"ok/ok.go":            "package ok\n",
		"ok/ok_test.go":       "package ok_test\n",
		"ok/notes.txt":        "not Go\n",
		"ok/dir.go/inner.txt": "a directory named like a Go file\n",
	})
	for link, target := range map[string]string{"dangling.go": "missing.go", "gone_test.go": "missing_test.go"} {
		if err := os.Symlink(target, filepath.Join(dir, link)); err != nil {
			t.Fatal(err)
		}
	}
	in, err := Load(context.Background(), dir, func(string, ...any) {})
	if err != nil {
		t.Fatal(err)
	}

	mangledName := "the go command cannot report this file's name, which is not valid UTF-8"
	want := map[string][]string{
		"example.com/t": {
			dir + "/c\xff.go: " + mangledName,
			dir + "/dangling.go: open " + dir + "/dangling.go: no such file or directory",
			dir + "/gone_test.go: open " + dir + "/gone_test.go: no such file or directory",
		},
		// The test variant compiles the package's files again.
		"example.com/t [example.com/t.test]": {dir + "/c\xff.go: " + mangledName},
		"example.com/t/sub\ufffd": {
			dir + "/sub\xfe/s.go: malformed import path \"example.com/t/sub\\xfe\": invalid UTF-8",
		},
	}
	if got := unreadableByPackage(in); !reflect.DeepEqual(got, want) {
		t.Errorf("unreadable files\n got %q\nwant %q", got, want)
	}
}

func TestAFileWithoutReadPermissionIsFound(t *testing.T) {
	dir := writeFiles(t, map[string]string{
		"go.mod":    "module example.com/l\n\ngo 1.22\n",
		"l.go":      "package l\n",
		"locked.go": "package l\n",
	})
	locked := filepath.Join(dir, "locked.go")
	if err := os.Chmod(locked, 0); err != nil {
		t.Fatal(err)
	}
	if _, err := os.ReadFile(locked); err == nil {
		t.Skip("this user reads files whatever their permissions (root); the link to nothing " +
			"in TestUnreadableFilesAreFoundWithTheirRealNames stands for a file the go command cannot read")
	}
	in, err := Load(context.Background(), dir, func(string, ...any) {})
	if err != nil {
		t.Fatal(err)
	}
	want := map[string][]string{"example.com/l": {locked + ": open " + locked + ": permission denied"}}
	if got := unreadableByPackage(in); !reflect.DeepEqual(got, want) {
		t.Errorf("unreadable files\n got %q\nwant %q", got, want)
	}
}

func TestADirectoryWhoseNameIsNotUTF8IsRefused(t *testing.T) {
	dir := filepath.Join(writeFiles(t, map[string]string{
		"m\xfe/go.mod": "module m\n\ngo 1.22\n",
		"m\xfe/m.go":   "package m\n",
	}), "m\xfe")
	_, err := Load(context.Background(), dir, func(string, ...any) {})
	if err == nil || !strings.Contains(err.Error(), `\xfe" is not valid UTF-8`) {
		t.Errorf("error %v", err)
	}
}

func TestRealPathUndoesTheGoCommandsReplacements(t *testing.T) {
	dir := writeFiles(t, map[string]string{
		"a\xff/b\xfe.go":        "",
		"plain/c.go":            "",
		"twice\xf0/x.go":        "",
		"twice\xf1/x.go":        "",
		"valid\ufffd/d.go":      "",
		"two\xff\xfe/e.go":      "",
		"pair\xff\xfe/f\xfe.go": "",
	})
	cases := []struct{ reported, want string }{
		{dir + "/a\ufffd/b\ufffd.go", dir + "/a\xff/b\xfe.go"},
		{dir + "/plain/c.go", dir + "/plain/c.go"},
		{dir + "/valid\ufffd/d.go", dir + "/valid\ufffd/d.go"},
		{dir + "/two\ufffd\ufffd/e.go", dir + "/two\xff\xfe/e.go"},
		{dir + "/pair\ufffd\ufffd/f\ufffd.go", dir + "/pair\xff\xfe/f\xfe.go"},
		// Two entries would be reported alike: which one is meant is unknown.
		{dir + "/twice\ufffd/x.go", dir + "/twice\ufffd/x.go"},
		{dir + "/absent\ufffd/y.go", dir + "/absent\ufffd/y.go"},
		{"relative\ufffd.go", "relative\ufffd.go"},
	}
	for _, c := range cases {
		if got := realPath(c.reported); got != c.want {
			t.Errorf("realPath(%q) = %q, want %q", c.reported, got, c.want)
		}
	}
}

func TestMangledReplacesEachInvalidByte(t *testing.T) {
	cases := map[string]string{
		"plain.go":          "plain.go",
		"a\xffb":            "a\ufffdb",
		"\xff\xfe":          "\ufffd\ufffd",
		"\xe2\x82":          "\ufffd\ufffd",
		"\ufffd":            "\ufffd",
		"\xc3\xa9t\xc3\xa9": "\xc3\xa9t\xc3\xa9",
	}
	for in, want := range cases {
		if got := mangled(in); got != want {
			t.Errorf("mangled(%q) = %q, want %q", in, got, want)
		}
	}
}
