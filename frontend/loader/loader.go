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
	"math"
	"os"
	"sync"
	"unicode/utf8"

	"golang.org/x/tools/go/packages"
	"golang.org/x/tools/go/ssa"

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

// Load loads the packages of "./..." in dir, test variants included, as one
// part. Package errors stay in the packages; only a failure of the load
// itself is returned.
func Load(ctx context.Context, dir string, logf func(format string, args ...any)) (*snapshot.Input, error) {
	var whole *snapshot.Input
	err := LoadParts(ctx, dir, logf, 0, func(in *snapshot.Input) error {
		in.CompleteSSA()
		whole = in
		return nil
	})
	return whole, err
}

// LoadParts loads the packages of "./..." in dir, test variants included,
// in parts of about partBytes of Go source each (0: everything in one part),
// and hands each part to each before parsing the next, so that no more
// than one part's syntax and types are held at a time (the go command lists
// the next part meanwhile). A package goes into one part with its tests; a
// part imports the packages of other parts from export data.
func LoadParts(ctx context.Context, dir string, logf func(format string, args ...any), partBytes int64, each func(*snapshot.Input) error) error {
	return LoadSelected(ctx, dir, logf, partBytes, nil, each)
}

// LoadSelected is LoadParts for the packages of "./..." whose directories,
// relative to their module's directory ("." for the module's own), are in
// only, each with its tests; nil selects every package. A selection that
// matches no package gives one empty part, so that the reader always gets
// a whole series.
func LoadSelected(ctx context.Context, dir string, logf func(format string, args ...any), partBytes int64, only map[string]bool, each func(*snapshot.Input) error) error {
	// The go command would report a missing directory as its own failure to start.
	if info, err := os.Stat(dir); err != nil || !info.IsDir() {
		return errors.New("no such directory")
	}
	// The go command reports every file below such a directory under a
	// changed name, so not one of them could be loaded.
	if !utf8.ValidString(dir) {
		return fmt.Errorf("the path %q is not valid UTF-8, so the go command cannot name the files below it; rename the directory to analyze it", dir)
	}
	base := &packages.Config{Context: ctx, Logf: logf, Dir: dir, Tests: true}
	lowered, err := modFileForInstalledGo(ctx, dir, os.TempDir())
	if err != nil {
		return fmt.Errorf("go.mod names a newer Go than the installed one, and no copy for the installed one could be made: %v", err)
	}
	if lowered != nil {
		defer lowered.remove()
		logf("go.mod asks for Go %s; loading with a copy that asks for Go %s", lowered.required, lowered.installed)
		// A workspace would not let the go command take another go.mod.
		base.BuildFlags = []string{"-modfile=" + lowered.path}
		base.Env = append(os.Environ(), "GOWORK=off")
	}
	parts := [][]string{{"./..."}}
	if only != nil && partBytes <= 0 {
		partBytes = math.MaxInt64 // the selection in one part
	}
	if partBytes > 0 {
		var largest int64
		if parts, largest, err = partition(base, partBytes, only); err != nil {
			return loadFailure(lowered, err)
		}
		if len(parts) == 0 {
			return each(emptyPart())
		}
		collectGarbageForParts(largest)
	}
	return loadEach(base, parts, func(err error) error { return loadFailure(lowered, err) }, each)
}

// loadEach loads the parts one after the other and hands each to each;
// failed explains a failed load. While a part is being handed over, the go
// command already lists the next one (and its imports' export data is
// read), which is then parsed and type-checked once each has returned: the
// listing's time, about a quarter of a load's on golang.org/x/tools, runs
// beside the writing instead of before it.
func loadEach(base *packages.Config, parts [][]string, failed func(error) error, each func(*snapshot.Input) error) error {
	ctx, cancel := context.WithCancel(base.Context)
	defer cancel()
	cfg := *base
	cfg.Context = ctx
	next := startPart(&cfg, parts[0], closedGate())
	for i := range parts {
		in, err := next.wait()
		if err != nil {
			return failed(err)
		}
		gate := make(chan struct{})
		next = nil
		if i+1 < len(parts) {
			next = startPart(&cfg, parts[i+1], gate)
		}
		err = each(in)
		if err != nil {
			cancel()
		}
		close(gate)
		if next == nil {
			return err
		}
		if err != nil {
			next.wait()
			return err
		}
		// The part just written is all garbage, while the next one is only
		// beginning to be parsed: the collection marks little and runs
		// beside the parser.
		collectBetweenParts()
	}
	return nil
}

// closedGate returns a gate that is open from the start.
func closedGate() chan struct{} {
	gate := make(chan struct{})
	close(gate)
	return gate
}

// A pendingPart is the load of one part, running on a goroutine of its own.
type pendingPart struct {
	done chan struct{}
	in   *snapshot.Input
	err  error
}

// startPart starts loading the packages that patterns match, as base says
// where and how; their files are parsed only once gate is closed.
func startPart(base *packages.Config, patterns []string, gate <-chan struct{}) *pendingPart {
	p := &pendingPart{done: make(chan struct{})}
	go func() {
		defer close(p.done)
		p.in, p.err = loadPart(base, patterns, gate)
	}()
	return p
}

// wait returns the part once its load has ended.
func (p *pendingPart) wait() (*snapshot.Input, error) {
	<-p.done
	return p.in, p.err
}

// loadFailure explains a failed load of a module that was loaded through a
// copy of its go.mod.
func loadFailure(lowered *loweredModFile, err error) error {
	if lowered != nil {
		return fmt.Errorf("go.mod asks for Go %s, and loading it as a module for Go %s failed too: %v", lowered.required, lowered.installed, err)
	}
	return err
}

// loadPart loads the packages that patterns match, with syntax, types and
// SSA, as base says where and how, parsing no file before gate is closed;
// the SSA program is built when the part is written (or completed).
func loadPart(base *packages.Config, patterns []string, gate <-chan struct{}) (*snapshot.Input, error) {
	lines := &lineTables{infos: map[*token.File][]snapshot.LineInfo{}, logf: base.Logf}
	parsed := &parsedNames{names: map[string]bool{}}
	cfg := *base
	cfg.Mode = Mode
	cfg.Fset = token.NewFileSet()
	cfg.ParseFile = func(fset *token.FileSet, filename string, src []byte) (*ast.File, error) {
		select {
		case <-gate:
		case <-base.Context.Done():
			return nil, base.Context.Err()
		}
		parsed.add(filename)
		return lines.parseFile(fset, filename, src)
	}
	pkgs, err := packages.Load(&cfg, patterns...)
	if err != nil {
		return nil, err
	}
	if err := base.Context.Err(); err != nil {
		return nil, err
	}
	pkgs = withoutTestMains(pkgs)
	in := &snapshot.Input{Fset: cfg.Fset, Roots: pkgs, LineInfos: lines.infos,
		Unreadable: UnreadableFiles(pkgs, parsed.has)}
	in.BuildSSALater(func() (*ssa.Program, []*ssa.Package) { return BuildSSA(pkgs) })
	return in, nil
}

// emptyPart is a part without packages.
func emptyPart() *snapshot.Input {
	in := &snapshot.Input{Fset: token.NewFileSet(), LineInfos: map[*token.File][]snapshot.LineInfo{}}
	in.BuildSSALater(func() (*ssa.Program, []*ssa.Package) { return BuildSSA(nil) })
	return in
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
