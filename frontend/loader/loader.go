// Package loader loads one module with golang.org/x/tools/go/packages the
// way the analyzer needs it: every package of "./..." with its tests, syntax
// with comments and type information, dependencies from export data.
package loader

import (
	"context"
	"errors"
	"fmt"
	"go/ast"
	"go/parser"
	"go/token"
	"os"
	"sync"
	"unicode/utf8"

	"golang.org/x/tools/go/packages"

	"quarlo.dev/frontend/snapshot"
)

// Mode is what the loader asks go/packages for. NeedDeps is left out on
// purpose: imported packages come from export data, not from source.
const Mode = packages.NeedName | packages.NeedFiles | packages.NeedCompiledGoFiles |
	packages.NeedImports | packages.NeedTypes | packages.NeedTypesSizes |
	packages.NeedSyntax | packages.NeedTypesInfo | packages.NeedModule

// parseMode keeps comments and reports every error. Object resolution is
// skipped: type information supersedes it and nothing downstream reads it.
const parseMode = parser.AllErrors | parser.ParseComments | parser.SkipObjectResolution

// Load loads the packages of "./..." in dir, test variants included. Package
// errors stay in the packages; only a failure of the load itself is returned.
func Load(ctx context.Context, dir string, logf func(format string, args ...any)) (*snapshot.Input, error) {
	// The go command would report a missing directory as its own failure to start.
	if info, err := os.Stat(dir); err != nil || !info.IsDir() {
		return nil, errors.New("no such directory")
	}
	// The go command reports every file below such a directory under a
	// changed name, so not one of them could be loaded.
	if !utf8.ValidString(dir) {
		return nil, fmt.Errorf("the path %q is not valid UTF-8, so the go command cannot name the files below it; rename the directory to analyze it", dir)
	}
	lines := &lineTables{infos: map[*token.File][]snapshot.LineInfo{}, logf: logf}
	parsed := &parsedNames{names: map[string]bool{}}
	fset := token.NewFileSet()
	cfg := &packages.Config{
		Mode:    Mode,
		Context: ctx,
		Logf:    logf,
		Dir:     dir,
		Fset:    fset,
		Tests:   true,
		ParseFile: func(fset *token.FileSet, filename string, src []byte) (*ast.File, error) {
			parsed.add(filename)
			return lines.parseFile(fset, filename, src)
		},
	}
	lowered, err := modFileForInstalledGo(ctx, dir, os.TempDir())
	if err != nil {
		return nil, fmt.Errorf("go.mod names a newer Go than the installed one, and no copy for the installed one could be made: %v", err)
	}
	if lowered != nil {
		defer lowered.remove()
		logf("go.mod asks for Go %s; loading with a copy that asks for Go %s", lowered.required, lowered.installed)
		// A workspace would not let the go command take another go.mod.
		cfg.BuildFlags = []string{"-modfile=" + lowered.path}
		cfg.Env = append(os.Environ(), "GOWORK=off")
	}
	pkgs, err := packages.Load(cfg, "./...")
	if err != nil {
		if lowered != nil {
			return nil, fmt.Errorf("go.mod asks for Go %s, and loading it as a module for Go %s failed too: %v", lowered.required, lowered.installed, err)
		}
		return nil, err
	}
	if err := ctx.Err(); err != nil {
		return nil, err
	}
	pkgs = withoutTestMains(pkgs)
	in := &snapshot.Input{Fset: fset, Roots: pkgs, LineInfos: lines.infos,
		Unreadable: UnreadableFiles(pkgs, parsed.has)}
	in.SSA, in.SSAPackages = BuildSSA(pkgs)
	return in, nil
}

// parsedNames records which files the loader handed to the parser; the
// loader reads each file itself and skips the parser when the read fails.
type parsedNames struct {
	mu    sync.Mutex
	names map[string]bool
}

func (p *parsedNames) add(name string) {
	p.mu.Lock()
	p.names[name] = true
	p.mu.Unlock()
}

func (p *parsedNames) has(name string) bool {
	p.mu.Lock()
	defer p.mu.Unlock()
	return p.names[name]
}

// lineTables collects the line directives of the parsed files, which
// token.File keeps to itself.
type lineTables struct {
	mu    sync.Mutex
	infos map[*token.File][]snapshot.LineInfo
	logf  func(format string, args ...any)
}

// parseFile is the loader's parser (it runs on several goroutines at once).
func (l *lineTables) parseFile(fset *token.FileSet, filename string, src []byte) (*ast.File, error) {
	f, err := parser.ParseFile(fset, filename, src, parseMode)
	if f == nil {
		return f, err
	}
	tf := tokenFile(fset, f, filename)
	if tf == nil {
		return f, err
	}
	infos := FileDirectives(tf, f, src)
	if len(infos) == 0 {
		return f, err
	}
	if problem := Verify(tf, infos); problem != "" {
		l.logf("line directives of %s: %s", filename, problem)
	}
	l.mu.Lock()
	l.infos[tf] = infos
	l.mu.Unlock()
	return f, err
}

// tokenFile finds the token.File of a parsed file. A parse that gave up early
// returns a tree without positions; its file is then the newest of that name.
func tokenFile(fset *token.FileSet, f *ast.File, filename string) *token.File {
	if f.FileStart.IsValid() {
		return fset.File(f.FileStart)
	}
	var found *token.File
	fset.Iterate(func(tf *token.File) bool {
		if tf.Name() == filename {
			found = tf
		}
		return true
	})
	return found
}
