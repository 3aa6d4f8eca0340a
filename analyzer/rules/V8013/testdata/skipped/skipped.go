package skipped

import (
	"fmt"
	f "fmt"
	"os"
)

func notExamined(format string, a int, args []any) {
	fmt.Printf(format, a)
	fmt.Printf("%d %d", args...)
	fmt.Fprintf(os.Stdout, "%d %d", a)
	f.Printf("%d %d", a)
	fmt.Printf(("%d %d"), a)
	fmt.Println("%d %d", a)
	(fmt.Printf)("%d %d", a)
}

func unreadable(a int) {
	fmt.Printf("%5%d", a)
	fmt.Printf("%d%", a)
	fmt.Printf("%d %!", a, a)
	fmt.Printf("%d %z", a, a)
}

type printer struct{}

func (printer) Printf(format string, args ...any) {}

func otherTypes(p printer, a int) {
	p.Printf("%d %d", a)
}
