package loader

import (
	"context"
	"errors"
	"reflect"
	"sort"
	"strings"
	"testing"

	"golang.org/x/tools/go/packages"

	"quarlo.dev/frontend/snapshot"
)

func TestPartitionGroupsPackagesInPathOrderWithTheirTests(t *testing.T) {
	pad := func(n int) string { return "\n//" + strings.Repeat("x", n) + "\n" }
	dir := writeFiles(t, map[string]string{
		"go.mod":        "module example.com/m\n\ngo 1.22\n",
		"a/a.go":        "package a" + pad(100),
		"a/a_test.go":   "package a" + pad(100),
		"a/x_test.go":   "package a_test" + pad(100),
		"b/b.go":        "package b" + pad(100),
		"c/c.go":        "package c" + pad(1000),
		"c/d/d.go":      "package d" + pad(10),
		"testdata/t.go": "package t\n",
		"vendor/v/v.go": "package v\n",
	})
	cases := []struct {
		budget int64
		want   [][]string
	}{
		// a with its tests is about 345 bytes, b 115, c 1015, d 25.
		{1, [][]string{{"example.com/m/a"}, {"example.com/m/b"}, {"example.com/m/c"}, {"example.com/m/c/d"}}},
		{500, [][]string{{"example.com/m/a", "example.com/m/b"}, {"example.com/m/c"}, {"example.com/m/c/d"}}},
		{1100, [][]string{{"example.com/m/a", "example.com/m/b"}, {"example.com/m/c", "example.com/m/c/d"}}},
		{1 << 20, [][]string{{"example.com/m/a", "example.com/m/b", "example.com/m/c", "example.com/m/c/d"}}},
	}
	for _, c := range cases {
		base := &packages.Config{Context: context.Background(), Logf: t.Logf, Dir: dir, Tests: true}
		got, _, err := partition(base, c.budget, nil)
		if err != nil {
			t.Fatal(err)
		}
		if !reflect.DeepEqual(got, c.want) {
			t.Errorf("budget %d: parts %v, want %v", c.budget, got, c.want)
		}
	}
}

// A selection loads the packages of the directories it names, with their
// tests, and nothing else; one that names no package gives an empty part.
func TestLoadSelectedLoadsTheNamedDirectories(t *testing.T) {
	dir := writeFiles(t, map[string]string{
		"go.mod":        "module example.com/m\n\ngo 1.22\n",
		"root.go":       "package m\n",
		"a/a.go":        "package a\n\nfunc A() int { return 1 }\n",
		"a/x_test.go":   "package a_test\n\nimport \"example.com/m/a\"\n\nvar _ = a.A\n",
		"b/b.go":        "package b\n\nimport \"example.com/m/a\"\n\nvar B = a.A()\n",
		"b/c/c.go":      "package c\n",
		"testdata/t.go": "package t\n",
	})
	cases := []struct {
		only     []string
		budget   int64
		wantRoot []string
		parts    int
	}{
		{[]string{"."}, 0, []string{"example.com/m"}, 1},
		{[]string{"a", "b/c"}, 0, []string{"example.com/m/a", "example.com/m/a_test [example.com/m/a.test]", "example.com/m/b/c"}, 1},
		{[]string{"b", "b/c"}, 1, []string{"example.com/m/b", "example.com/m/b/c"}, 2},
		{[]string{"testdata", "nowhere"}, 0, nil, 1},
	}
	for _, c := range cases {
		only := map[string]bool{}
		for _, rel := range c.only {
			only[rel] = true
		}
		var roots []string
		parts := 0
		err := LoadSelected(context.Background(), dir, t.Logf, c.budget, only, func(in *snapshot.Input) error {
			parts++
			for _, p := range in.Roots {
				roots = append(roots, p.ID)
			}
			return nil
		})
		if err != nil {
			t.Fatal(err)
		}
		sort.Strings(roots)
		if !reflect.DeepEqual(roots, c.wantRoot) || parts != c.parts {
			t.Errorf("only %q: %d parts with roots %q, want %d with %q", c.only, parts, roots, c.parts, c.wantRoot)
		}
	}
}

// Every root of the whole load is a root of exactly one part.
func TestLoadPartsHoldsEveryRootOfTheWholeLoadOnce(t *testing.T) {
	dir := writeFiles(t, map[string]string{
		"go.mod":      "module example.com/m\n\ngo 1.22\n",
		"a/a.go":      "package a\n\nfunc A() int { return 1 }\n",
		"a/a_test.go": "package a\n\nimport \"testing\"\n\nfunc TestA(t *testing.T) { _ = A() }\n",
		"a/x_test.go": "package a_test\n\nimport (\n\t\"testing\"\n\n\t\"example.com/m/a\"\n)\n\nfunc TestX(t *testing.T) { _ = a.A() }\n",
		"b/b.go":      "package b\n\nimport \"example.com/m/a\"\n\nfunc B() int { return a.A() }\n",
	})
	ids := func(budget int64) map[string]int {
		seen := map[string]int{}
		err := LoadParts(context.Background(), dir, t.Logf, budget, func(in *snapshot.Input) error {
			for _, p := range in.Roots {
				seen[p.ID]++
			}
			return nil
		})
		if err != nil {
			t.Fatal(err)
		}
		return seen
	}
	whole, parts := ids(0), ids(1)
	if !reflect.DeepEqual(whole, parts) {
		t.Errorf("roots in parts %v, in the whole load %v", parts, whole)
	}
	for id, n := range parts {
		if n != 1 {
			t.Errorf("%s is a root of %d parts", id, n)
		}
	}
}

// A part whose handler fails ends the load with that error, while the next
// part, already being listed, is never handed over.
func TestLoadPartsStopsAtTheFirstFailedPart(t *testing.T) {
	dir := writeFiles(t, map[string]string{
		"go.mod": "module example.com/m\n\ngo 1.22\n",
		"a/a.go": "package a\n",
		"b/b.go": "package b\n",
		"c/c.go": "package c\n",
	})
	failure := errors.New("the reader has gone")
	handed := 0
	err := LoadParts(context.Background(), dir, t.Logf, 1, func(in *snapshot.Input) error {
		handed++
		return failure
	})
	if err != failure {
		t.Errorf("LoadParts returned %v, want the handler's error", err)
	}
	if handed != 1 {
		t.Errorf("%d parts were handed over, want 1", handed)
	}
}
