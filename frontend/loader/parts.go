package loader

import (
	"os"
	"path/filepath"
	"runtime"
	"runtime/debug"
	"sort"
	"strings"

	"golang.org/x/tools/go/packages"
)

// partition lists the packages of "./..." with their files, as base says
// where and how, and groups their import paths, in path order, into parts
// of about partBytes of Go source each, tests included; a package larger
// than that is a part of its own. With only, just the packages whose
// directories it holds (see LoadSelected) are grouped, and none gives no
// part; without it, nothing listed gives the one part "./...", so that the
// load reports the module as it stands. It also returns the source size of
// the largest part.
func partition(base *packages.Config, partBytes int64, only map[string]bool) ([][]string, int64, error) {
	cfg := *base
	cfg.Mode = packages.NeedName | packages.NeedFiles | packages.NeedModule
	listed, err := packages.Load(&cfg, "./...")
	if err != nil {
		return nil, 0, err
	}
	if only != nil {
		listed = selected(listed, only)
	}
	// A test variant lists its package's files again; each counts once.
	sizes := map[string]int64{}
	counted := map[string]bool{}
	for _, p := range listed {
		if isTestMain(p) {
			continue
		}
		pattern := patternOf(p)
		if _, ok := sizes[pattern]; !ok {
			sizes[pattern] = 0 // a package without files is a part's member too
		}
		for _, f := range p.GoFiles {
			if !counted[f] {
				counted[f] = true
				sizes[pattern] += fileSize(f)
			}
		}
	}
	if len(sizes) == 0 && only != nil {
		return nil, 0, nil
	}
	if len(sizes) == 0 {
		return [][]string{{"./..."}}, 0, nil
	}
	paths := make([]string, 0, len(sizes))
	for path := range sizes {
		paths = append(paths, path)
	}
	sort.Strings(paths)
	var parts [][]string
	var current []string
	var bytes, largest int64
	for _, path := range paths {
		if len(current) > 0 && bytes+sizes[path] > partBytes {
			parts = append(parts, current)
			current, bytes = nil, 0
		}
		current = append(current, path)
		bytes += sizes[path]
		largest = max(largest, bytes)
	}
	return append(parts, current), largest, nil
}

// selected keeps the packages of listed whose directories, relative to
// their module's, only holds.
func selected(listed []*packages.Package, only map[string]bool) []*packages.Package {
	var kept []*packages.Package
	for _, p := range listed {
		if !isTestMain(p) && only[moduleRelativeDir(p)] {
			kept = append(kept, p)
		}
	}
	return kept
}

// moduleRelativeDir is the directory of p relative to its module's, with
// forward slashes ("." for the module's own); empty when the go command
// gives no module or no directory.
func moduleRelativeDir(p *packages.Package) string {
	if p.Module == nil || p.Module.Dir == "" || p.Dir == "" {
		return ""
	}
	rel, err := filepath.Rel(p.Module.Dir, p.Dir)
	if err != nil || rel == ".." || strings.HasPrefix(rel, "../") {
		return ""
	}
	return filepath.ToSlash(rel)
}

// The garbage collector of a load in parts: each part's heap is short-lived
// and, once the part is written, all garbage, so the collector does not
// pace itself by the live heap (which would collect several times in every
// part, each time with most of a part's heap live) but waits for the memory
// limit, and collects once more between two parts, when the live heap is
// smallest and marking it costs least. The limit is 304 MiB, enough for
// most parts of 1 MiB of source to be loaded and written without a
// collection (a part's live heap reaches 125 MiB, about 128 bytes per byte
// of source, and it allocates about 220 MiB); a part larger than usual (a
// package bigger than the parts, say) gets twice its own live heap, so that
// the collector never runs near the limit. On golang.org/x/tools this
// collects 8 times, 2 of them inside a part, for about 0.35 s of processor
// time, where waiting for five times the live heap or 224 MiB collected 19
// times for 3 s; a limit of 280 MiB collects inside 4 parts for 0.65 s to
// 1.2 s, and 320 MiB gains nothing more. The front end's largest resident
// size is then about 310 MB.
const (
	partMemoryLimit   = 304 << 20
	heapPerSourceByte = 128
)

// collectGarbageForParts sets the collector for parts whose largest holds
// largestPart bytes of source, unless the environment already sets it.
func collectGarbageForParts(largestPart int64) {
	if os.Getenv("GOGC") == "" {
		debug.SetGCPercent(-1)
	}
	if os.Getenv("GOMEMLIMIT") == "" {
		debug.SetMemoryLimit(max(partMemoryLimit, 2*heapPerSourceByte*largestPart))
	}
}

// collectBetweenParts collects the garbage of a part that has been written,
// as the next one begins to be parsed.
func collectBetweenParts() {
	runtime.GC()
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

// fileSize is the size of a file, 0 when it cannot be found.
func fileSize(name string) int64 {
	if info, err := os.Stat(name); err == nil {
		return info.Size()
	}
	return 0
}
