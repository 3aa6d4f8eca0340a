package loader

import (
	"testing"

	"golang.org/x/tools/go/packages"
)

func TestIsTestMainKnowsTheGeneratedPackageFromTheUsersOwn(t *testing.T) {
	cases := []struct {
		name string
		pkg  packages.Package
		want bool
	}{
		{"generated test main", packages.Package{ID: "example.com/p.test", Name: "main",
			GoFiles: []string{"/cache/go-build/ab/ab12-d"}}, true},
		{"a main package of the user's whose path ends in .test", packages.Package{
			ID: "example.com/tool.test", Name: "main", GoFiles: []string{"/m/tool.test/main.go"}}, false},
		{"in-package test variant", packages.Package{ID: "example.com/p [example.com/p.test]",
			Name: "p", GoFiles: []string{"/m/p/p.go", "/m/p/p_test.go"}}, false},
		{"external test package", packages.Package{ID: "example.com/p_test [example.com/p.test]",
			Name: "p_test", GoFiles: []string{"/m/p/x_test.go"}}, false},
	}
	for _, c := range cases {
		if got := isTestMain(&c.pkg); got != c.want {
			t.Errorf("%s: isTestMain = %v, want %v", c.name, got, c.want)
		}
	}
}
