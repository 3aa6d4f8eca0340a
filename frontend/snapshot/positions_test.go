package snapshot

import (
	"go/token"
	"reflect"
	"strconv"
	"testing"
)

// A file set's bases depend on the order its files were added in; the
// snapshot's do not.
func TestFileLayoutLaysOutFilesWhateverOrderTheyWereAddedIn(t *testing.T) {
	type file struct {
		name string
		size int
	}
	files := []file{{"b.go", 30}, {"a.go", 10}, {"c.go", 5}, {"a.go", 7}}
	build := func(order []int, gap int) (*token.FileSet, []*token.File) {
		fset := token.NewFileSet()
		added := make([]*token.File, len(files))
		for _, i := range order {
			added[i] = fset.AddFile(files[i].name, fset.Base()+gap, files[i].size)
		}
		return fset, added
	}
	// layout describes the plan: each file's name and base in order, then
	// the snapshot position of every offset of every file, in input order.
	layout := func(fset *token.FileSet, added []*token.File) ([]string, []token.Pos) {
		p := NewFileLayout(fset)
		var order []string
		for _, f := range p.order {
			order = append(order, f.Name()+"@"+strconv.Itoa(p.base[f]))
		}
		var positions []token.Pos
		for _, f := range added {
			for off := 0; off <= f.Size(); off++ {
				positions = append(positions, p.Pos(f.Pos(off)))
			}
		}
		return order, positions
	}
	wantOrder, wantPositions := layout(build([]int{0, 1, 2, 3}, 0))
	gotOrder, gotPositions := layout(build([]int{2, 3, 0, 1}, 100))
	if !reflect.DeepEqual(gotOrder, wantOrder) || !reflect.DeepEqual(gotPositions, wantPositions) {
		t.Errorf("layouts differ:\n%v %v\n%v %v", wantOrder, wantPositions[:8], gotOrder, gotPositions[:8])
	}
	if want := []string{"a.go@1", "a.go@9", "b.go@20", "c.go@51"}; !reflect.DeepEqual(wantOrder, want) {
		t.Errorf("order %v, want %v", wantOrder, want)
	}
	fset, added := build([]int{0, 1, 2, 3}, 0)
	p := NewFileLayout(fset)
	if got := p.Pos(token.NoPos); got != token.NoPos {
		t.Errorf("NoPos -> %d", got)
	}
	if got := p.Pos(token.Pos(fset.Base() + 50)); got != token.NoPos {
		t.Errorf("a position beyond every file -> %d", got)
	}
	// The shorter a.go comes first, at base 1.
	if got := p.Pos(added[3].Pos(4)); got != 5 {
		t.Errorf("offset 4 of the shorter a.go -> %d, want 5", got)
	}
}

// The importer may make up a file of one name once per import, each with a
// line table as long as the positions it read; the snapshot holds one.
func TestFileLayoutMergesTheMadeUpFilesOfOneName(t *testing.T) {
	fset := token.NewFileSet()
	short := fset.AddFile("$GOROOT/src/x/x.go", -1, madeUpSize)
	short.SetLines([]int{0, 1, 2})
	own := fset.AddFile("a.go", -1, 10)
	long := fset.AddFile("$GOROOT/src/x/x.go", -1, madeUpSize)
	long.SetLines([]int{0, 1, 2, 3, 4})
	p := NewFileLayout(fset)
	if got := p.Files(); !reflect.DeepEqual(got, []*token.File{long, own}) {
		t.Fatalf("files %v, want the longer made-up file and a.go", got)
	}
	if p.Pos(short.Pos(2)) != p.Pos(long.Pos(2)) || p.Pos(long.Pos(2)) != 3 {
		t.Errorf("line 3 of the two made-up files -> %d and %d, want 3 for both",
			p.Pos(short.Pos(2)), p.Pos(long.Pos(2)))
	}
	if got := p.Base(own); got != madeUpSize+2 {
		t.Errorf("a.go's base %d, want %d", got, madeUpSize+2)
	}
}
