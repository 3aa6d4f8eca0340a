package main

import (
	"fmt"
	"go/ast"
	"go/token"
	"io"
	"sort"

	"golang.org/x/tools/go/packages"
)

// parsedFile is one syntax tree with the file set that positions it.
type parsedFile struct {
	name   string
	fset   *token.FileSet
	syntax *ast.File
}

// loadFiles parses the packages that match patterns and returns their files
// sorted by name, each file once even when several package variants hold it.
// Package errors (for instance syntax errors) are reported on stderr and do
// not stop the load; the trees the parser could build are still printed.
func loadFiles(dir string, tests bool, patterns []string, stderr io.Writer) ([]parsedFile, error) {
	cfg := &packages.Config{
		Mode:  packages.NeedName | packages.NeedFiles | packages.NeedCompiledGoFiles | packages.NeedSyntax,
		Dir:   dir,
		Tests: tests,
		Fset:  token.NewFileSet(),
	}
	pkgs, err := packages.Load(cfg, patterns...)
	if err != nil {
		return nil, fmt.Errorf("loading %v: %w", patterns, err)
	}
	if len(pkgs) == 0 {
		return nil, fmt.Errorf("no packages match %v", patterns)
	}
	seen := map[string]bool{}
	var files []parsedFile
	for _, pkg := range pkgs {
		for _, e := range pkg.Errors {
			fmt.Fprintf(stderr, "quarlo-golang-oracle: %s: %v\n", pkg.ID, e)
		}
		for _, f := range pkg.Syntax {
			name := cfg.Fset.File(f.FileStart).Name()
			if seen[name] {
				continue
			}
			seen[name] = true
			files = append(files, parsedFile{name: name, fset: cfg.Fset, syntax: f})
		}
	}
	sort.Slice(files, func(i, j int) bool { return files[i].name < files[j].name })
	return files, nil
}
