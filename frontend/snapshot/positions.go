package snapshot

import (
	"go/token"
	"sort"
)

// FileLayout gives every file of a file set the base it has in the snapshot.
// The loader adds files in whatever order its goroutines parse them and its
// importer reads export data, so the bases of the file set differ from run
// to run; the snapshot's bases depend only on the files, laid out one after
// another in order of name and size, so that the same load always writes
// the same bytes.
//
// The export data importer makes up a file for each source file it reads
// positions of, once per import, with a line table that reaches as far as
// the positions it read: offset l-1 is line l. How many of these a load
// makes, and how long each table is, depends on the order of the imports,
// so the layout merges the made-up files of one name into the longest.
type FileLayout struct {
	fset  *token.FileSet
	order []*token.File       // the files the snapshot holds
	base  map[*token.File]int // of every file of the set, merged ones included
	last  *token.File         // the file of the previous lookup
}

// NewFileLayout lays out the files of fset.
func NewFileLayout(fset *token.FileSet) *FileLayout {
	p := &FileLayout{fset: fset, base: map[*token.File]int{}}
	madeUp := map[string][]*token.File{} // by name, in the loader's order
	var names []string
	fset.Iterate(func(f *token.File) bool {
		if !isMadeUp(f) {
			p.order = append(p.order, f)
		} else {
			if madeUp[f.Name()] == nil {
				names = append(names, f.Name())
			}
			madeUp[f.Name()] = append(madeUp[f.Name()], f)
		}
		return true
	})
	// merged holds, for the file that stands for made-up files of one name,
	// all of them.
	merged := map[*token.File][]*token.File{}
	for _, name := range names {
		f := longest(madeUp[name])
		merged[f] = madeUp[name]
		p.order = append(p.order, f)
	}
	// Files alike in name and size keep the loader's order between them.
	sort.SliceStable(p.order, func(i, j int) bool {
		a, b := p.order[i], p.order[j]
		if a.Name() != b.Name() {
			return a.Name() < b.Name()
		}
		return a.Size() < b.Size()
	})
	next := 1 // as in a new token.FileSet
	for _, f := range p.order {
		p.base[f] = next
		for _, same := range merged[f] {
			p.base[same] = next
		}
		next += f.Size() + 1
	}
	return p
}

// madeUpSize is the size of every file the export data importer makes up.
const madeUpSize = 64 * 1024

// isMadeUp reports whether f is a file the importer made up: of its size,
// with line l at offset l-1.
func isMadeUp(f *token.File) bool {
	if f.Size() != madeUpSize {
		return false
	}
	for i, offset := range f.Lines() {
		if offset != i {
			return false
		}
	}
	return true
}

// longest returns the file with the longest line table; the tables of
// made-up files of one name agree as far as each reaches.
func longest(files []*token.File) *token.File {
	best := files[0]
	for _, f := range files[1:] {
		if f.LineCount() > best.LineCount() {
			best = f
		}
	}
	return best
}

// Files returns the files in the snapshot's order.
func (p *FileLayout) Files() []*token.File { return p.order }

// Base returns the snapshot's base of f.
func (p *FileLayout) Base(f *token.File) int { return p.base[f] }

// Pos returns the snapshot's position for the file set's position x; NoPos
// for NoPos and for a position that lies in no file.
func (p *FileLayout) Pos(x token.Pos) token.Pos {
	if !x.IsValid() {
		return token.NoPos
	}
	f := p.last
	if f == nil || int(x) < f.Base() || int(x) > f.Base()+f.Size() {
		if f = p.fset.File(x); f == nil {
			return token.NoPos
		}
		p.last = f
	}
	return token.Pos(p.base[f] + int(x) - f.Base())
}
