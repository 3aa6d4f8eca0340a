package loader

import (
	"os"
	"sort"
	"strings"

	"golang.org/x/tools/go/packages"
)

// partition lists the packages of "./..." with their files, as base says
// where and how, and groups their import paths, in path order, into parts
// of about partBytes of Go source each, tests included; a package larger
// than that is a part of its own. Nothing listed gives the one part "./...",
// so that the load reports the module as it stands.
func partition(base *packages.Config, partBytes int64) ([][]string, error) {
	cfg := *base
	cfg.Mode = packages.NeedName | packages.NeedFiles
	listed, err := packages.Load(&cfg, "./...")
	if err != nil {
		return nil, err
	}
	sizes := map[string]int64{}
	for _, p := range listed {
		if isTestMain(p) {
			continue
		}
		sizes[patternOf(p)] += filesSize(p.GoFiles)
	}
	if len(sizes) == 0 {
		return [][]string{{"./..."}}, nil
	}
	paths := make([]string, 0, len(sizes))
	for path := range sizes {
		paths = append(paths, path)
	}
	sort.Strings(paths)
	var parts [][]string
	var current []string
	var bytes int64
	for _, path := range paths {
		if len(current) > 0 && bytes+sizes[path] > partBytes {
			parts = append(parts, current)
			current, bytes = nil, 0
		}
		current = append(current, path)
		bytes += sizes[path]
	}
	return append(parts, current), nil
}

// patternOf is the import path whose pattern loads p: its own, or for a test
// variant or an external test package ("q [p.test]", "p_test [p.test]") that
// of the package under test.
func patternOf(p *packages.Package) string {
	if i := strings.Index(p.ID, " ["); i >= 0 && strings.HasSuffix(p.ID, ".test]") {
		return p.ID[i+2 : len(p.ID)-len(".test]")]
	}
	return p.PkgPath
}

// filesSize is the total size of the files that can be found.
func filesSize(files []string) int64 {
	var total int64
	for _, f := range files {
		if info, err := os.Stat(f); err == nil {
			total += info.Size()
		}
	}
	return total
}
