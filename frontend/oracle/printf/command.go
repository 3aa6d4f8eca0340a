// Package printforacle reports which arguments fmt.Sprintf consumes for a
// format, for the differential test of the analyzer's printf format parser.
package printforacle

import (
	"bufio"
	"fmt"
	"io"
	"reflect"
	"regexp"
	"sort"
	"strconv"
	"strings"
)

// Usage is the command line of the printf command.
const Usage = "quarlo-golang-oracle printf < QUERIES"

// MaxArgs is the largest number of arguments a query may pass.
const MaxArgs = 9

// Run implements the printf command. Each line of stdin is a query, the
// number of arguments and the format as a Go string literal, separated by a
// tab; each answer is one line on stdout:
//
//	N FORMAT verbs stars missing badindex noverb extra
//
// verbs lists, in the order fmt prints them, the arguments (numbered from
// 1) that a verb printed; stars the arguments read as a width or precision,
// ascending; missing and badindex count the %!v(MISSING) and %!v(BADINDEX)
// items; noverb is 1 when the format ends inside an item; extra lists the
// arguments of the %!(EXTRA ...) suffix. An empty list is "-".
func Run(args []string, stdin io.Reader, stdout, stderr io.Writer) int {
	if len(args) != 0 {
		fmt.Fprintln(stderr, "usage:", Usage)
		return 2
	}
	out := bufio.NewWriter(stdout)
	in := bufio.NewScanner(stdin)
	in.Buffer(make([]byte, 1<<16), 1<<20)
	for line := 1; in.Scan(); line++ {
		n, format, err := parseQuery(in.Text())
		if err != nil {
			fmt.Fprintf(stderr, "quarlo-golang-oracle: query %d: %v\n", line, err)
			return 1
		}
		a := Answer(format, n)
		fmt.Fprintf(out, "%d\t%s\t%s\t%s\t%d\t%d\t%d\t%s\n", n, strconv.Quote(format),
			list(a.Verbs), list(a.Stars), a.Missing, a.BadIndex, boolInt(a.NoVerb), list(a.Extra))
	}
	if err := in.Err(); err != nil {
		fmt.Fprintf(stderr, "quarlo-golang-oracle: %v\n", err)
		return 1
	}
	if err := out.Flush(); err != nil {
		fmt.Fprintf(stderr, "quarlo-golang-oracle: %v\n", err)
		return 1
	}
	return 0
}

func parseQuery(text string) (int, string, error) {
	count, quoted, ok := strings.Cut(text, "\t")
	if !ok {
		return 0, "", fmt.Errorf("want COUNT<TAB>FORMAT, got %q", text)
	}
	n, err := strconv.Atoi(count)
	if err != nil || n < 0 || n > MaxArgs {
		return 0, "", fmt.Errorf("bad argument count %q (0 to %d)", count, MaxArgs)
	}
	format, err := strconv.Unquote(quoted)
	if err != nil {
		return 0, "", fmt.Errorf("bad format literal %q: %v", quoted, err)
	}
	return n, format, nil
}

// Consumption is what fmt did with the arguments of one call.
type Consumption struct {
	Verbs    []int // printed by a verb, in output order
	Stars    []int // read as a width or precision, ascending
	Missing  int
	BadIndex int
	NoVerb   bool
	Extra    []int
}

// arg is the argument of number len(A): it prints its number under every
// verb, through Format or, for %T and the bad-verb texts, its type's name.
type arg[A any] struct{}

func (arg[A]) Format(s fmt.State, verb rune) {
	fmt.Fprintf(s, "<arg%d>", reflect.TypeFor[A]().Len())
}

// markers are the arguments 1 to MaxArgs.
var markers = []any{
	arg[[1]struct{}]{}, arg[[2]struct{}]{}, arg[[3]struct{}]{},
	arg[[4]struct{}]{}, arg[[5]struct{}]{}, arg[[6]struct{}]{},
	arg[[7]struct{}]{}, arg[[8]struct{}]{}, arg[[9]struct{}]{},
}

// markerRE finds an argument's number in fmt's output: "<argK>" from Format,
// or "arg[[K]struct {}]" where fmt prints the type (%T, %p, a bad verb). The
// EXTRA suffix shows both for each argument, "type=<argK>", so formatRE
// reads it.
var (
	markerRE = regexp.MustCompile(`<arg(\d)>|arg\[\[(\d)\]struct \{\}\]`)
	formatRE = regexp.MustCompile(`<arg(\d)>()`)
)

// Answer runs fmt.Sprintf(format, n arguments) and reads its output. The
// arguments a width or precision star reads leave no trace of their own (a
// non-int one gives %!(BADWIDTH) or %!(BADPREC)), so each argument is passed
// once more as an int: those read by a star then remove such a text.
func Answer(format string, n int) Consumption {
	args := append([]any(nil), markers[:n]...)
	body, extra := split(fmt.Sprintf(format, args...))
	c := Consumption{
		Verbs:    numbers(body, markerRE),
		Extra:    numbers(extra, formatRE),
		Missing:  strings.Count(body, "(MISSING)"),
		BadIndex: strings.Count(body, "(BADINDEX)"),
		NoVerb:   strings.Contains(body, "%!(NOVERB)"),
	}
	bad := badStars(body)
	for k := 1; k <= n; k++ {
		args[k-1] = 1
		withInt, _ := split(fmt.Sprintf(format, args...))
		if badStars(withInt) < bad {
			c.Stars = append(c.Stars, k)
		}
		args[k-1] = markers[k-1]
	}
	sort.Ints(c.Stars)
	return c
}

// split cuts out the %!(EXTRA ...) suffix.
func split(out string) (body, extra string) {
	if i := strings.LastIndex(out, "%!(EXTRA "); i >= 0 {
		return out[:i], out[i:]
	}
	return out, ""
}

func badStars(out string) int {
	return strings.Count(out, "%!(BADWIDTH)") + strings.Count(out, "%!(BADPREC)")
}

func numbers(out string, re *regexp.Regexp) []int {
	var found []int
	for _, m := range re.FindAllStringSubmatch(out, -1) {
		k, _ := strconv.Atoi(m[1] + m[2])
		found = append(found, k)
	}
	return found
}

func list(values []int) string {
	if len(values) == 0 {
		return "-"
	}
	texts := make([]string, len(values))
	for i, v := range values {
		texts[i] = strconv.Itoa(v)
	}
	return strings.Join(texts, ",")
}

func boolInt(b bool) int {
	if b {
		return 1
	}
	return 0
}
