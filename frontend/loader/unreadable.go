package loader

import (
	"errors"
	"go/build"
	"io/fs"
	"os"
	"path/filepath"
	"sort"
	"strings"
	"unicode/utf8"

	"golang.org/x/tools/go/packages"

	"quarlo.dev/frontend/snapshot"
)

// errMangledName stands for a file that the go command lists under a changed
// name: it reports file names in JSON, which turns every byte that is not
// valid UTF-8 into U+FFFD, so go/packages cannot open the file it names.
var errMangledName = errors.New("the go command cannot report this file's name, which is not valid UTF-8")

// UnreadableFiles finds, for each root package, the Go files that belong to
// it but that the load could not read, so that they have no syntax tree.
// go/packages reports such a file only as an error text of its package, or
// not at all when the go command could not read it. Two ways lose a file:
//   - the go command read it, but go/packages could not, so that it is one
//     of CompiledGoFiles that was never parsed (parsed says which were);
//   - the go command itself could not read it while it selected the files of
//     the package's directory, or refused the package, so that no file list
//     holds it.
//
// Names are the files' real names, also where the go command changed them.
func UnreadableFiles(roots []*packages.Package, parsed func(string) bool) map[*packages.Package][]snapshot.UnreadableFile {
	found := map[*packages.Package][]snapshot.UnreadableFile{}
	for _, p := range roots {
		for _, name := range p.CompiledGoFiles {
			if !parsed(name) {
				found[p] = append(found[p], notParsed(name))
			}
		}
	}
	listed := listedFiles(roots)
	for dir, owner := range directoryOwners(roots) {
		found[owner] = append(found[owner], unlisted(dir, owner, listed)...)
	}
	for p, files := range found {
		if len(files) == 0 {
			delete(found, p)
		}
	}
	return found
}

// notParsed says why the compiled file name could not be parsed.
func notParsed(name string) snapshot.UnreadableFile {
	real := realPath(name)
	_, err := os.ReadFile(real)
	if err == nil && real != name {
		err = errMangledName
	}
	if err == nil {
		err = errors.New("the loader could not read the file")
	}
	return snapshot.UnreadableFile{Name: real, Err: err.Error()}
}

// directoryOwners maps the directory of each listed package to the root
// package that its files belong to: the first one that is neither a test
// variant nor a test main, else the first one of that directory.
func directoryOwners(roots []*packages.Package) map[string]*packages.Package {
	main := mainModule(roots)
	owners := map[string]*packages.Package{}
	for _, p := range roots {
		dir := packageDir(p, main)
		if dir == "" {
			continue
		}
		if current, ok := owners[dir]; !ok || (isTestBuild(current) && !isTestBuild(p)) {
			owners[dir] = p
		}
	}
	return owners
}

// mainModule is the module that the roots were loaded from, or nil.
func mainModule(roots []*packages.Package) *packages.Module {
	for _, p := range roots {
		if p.Module != nil && p.Module.Main {
			return p.Module
		}
	}
	return nil
}

// packageDir is the directory of p. The go command names none for a package
// that it refused, such as one whose import path is not valid UTF-8; its
// directory then follows from the import path below the main module's.
func packageDir(p *packages.Package, main *packages.Module) string {
	if p.Dir != "" || main == nil || main.Dir == "" {
		return p.Dir
	}
	rel, ok := strings.CutPrefix(p.PkgPath, main.Path+"/")
	if !ok || isTestBuild(p) {
		return ""
	}
	return filepath.Join(main.Dir, filepath.FromSlash(rel))
}

// isTestBuild reports whether p exists only for "go test": a test variant
// such as "p [p.test]", an external test package or a test main "p.test".
func isTestBuild(p *packages.Package) bool {
	return strings.Contains(p.ID, " ") || strings.HasSuffix(p.ID, ".test")
}

// listedFiles is every file that some root package names.
func listedFiles(roots []*packages.Package) map[string]bool {
	listed := map[string]bool{}
	for _, p := range roots {
		for _, list := range [][]string{p.GoFiles, p.CompiledGoFiles, p.OtherFiles, p.IgnoredFiles} {
			for _, f := range list {
				listed[f] = true
			}
		}
	}
	return listed
}

// unlisted returns the Go files of owner's directory that no package lists,
// although the go command would build them or could not read them to decide.
// It decides as the go command does, with go/build: a file that the build
// ignores by its name is never opened, and one that does not match its build
// constraints is listed as ignored.
func unlisted(dir string, owner *packages.Package, listed map[string]bool) []snapshot.UnreadableFile {
	real := realPath(dir)
	entries, err := os.ReadDir(real)
	if err != nil {
		return nil
	}
	var found []snapshot.UnreadableFile
	for _, e := range entries {
		name := filepath.Join(real, e.Name())
		// A named pipe would block the read; the go command would not have got this far either.
		fileLike := e.Type().IsRegular() || e.Type()&fs.ModeSymlink != 0
		if !strings.HasSuffix(e.Name(), ".go") || !fileLike || listed[name] || listed[mangled(name)] {
			continue
		}
		match, err := build.Default.MatchFile(real, e.Name())
		switch {
		case err != nil:
			found = append(found, snapshot.UnreadableFile{Name: name, Err: err.Error()})
		case match:
			found = append(found, snapshot.UnreadableFile{Name: name, Err: dropReason(owner)})
		}
	}
	sort.Slice(found, func(i, j int) bool { return found[i].Name < found[j].Name })
	return found
}

// dropReason says why the go command left a readable file of p out: the
// first error it reported for p, which is what made it refuse the file.
func dropReason(p *packages.Package) string {
	for _, e := range p.Errors {
		if e.Kind == packages.ListError {
			return e.Msg
		}
	}
	return "the go command lists this file in no package"
}

// mangled is name as the go command's JSON output gives it: every byte that
// is not valid UTF-8 replaced by U+FFFD.
func mangled(name string) string {
	if utf8.ValidString(name) {
		return name
	}
	var b strings.Builder
	for i := 0; i < len(name); {
		r, size := utf8.DecodeRuneInString(name[i:])
		if r == utf8.RuneError && size == 1 {
			b.WriteRune(utf8.RuneError)
		} else {
			b.WriteString(name[i : i+size])
		}
		i += size
	}
	return b.String()
}

// realPath finds the file that the go command reported as reported, which
// is reported itself unless the go command replaced bytes of its name by
// U+FFFD. Each element of the path that does not exist is then looked up
// among the entries of its directory; the first element that matches none,
// or more than one, ends the search with reported unchanged.
func realPath(reported string) string {
	if !strings.ContainsRune(reported, utf8.RuneError) || !filepath.IsAbs(reported) {
		return reported
	}
	if _, err := os.Lstat(reported); err == nil {
		return reported
	}
	current := string(filepath.Separator)
	for _, elem := range strings.Split(reported, string(filepath.Separator)) {
		if elem == "" {
			continue
		}
		next := filepath.Join(current, elem)
		if _, err := os.Lstat(next); err != nil {
			match, ok := entryMangledAs(current, elem)
			if !ok {
				return reported
			}
			next = filepath.Join(current, match)
		}
		current = next
	}
	return current
}

// entryMangledAs returns the one entry of dir whose name the go command
// would report as elem.
func entryMangledAs(dir, elem string) (string, bool) {
	entries, err := os.ReadDir(dir)
	if err != nil {
		return "", false
	}
	match, count := "", 0
	for _, e := range entries {
		if e.Name() != elem && mangled(e.Name()) == elem {
			match, count = e.Name(), count+1
		}
	}
	return match, count == 1
}
