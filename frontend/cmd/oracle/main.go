// Command quarlo-golang-oracle answers questions about Go code with the Go
// toolchain's own packages, so that the analyzer's C++ re-implementations can
// be checked against the real thing. It is a test tool and is never shipped.
//
// Usage:
//
//	quarlo-golang-oracle print [-dir DIR] [-tests] PATTERN...
//	quarlo-golang-oracle printf < QUERIES
//
// print loads the packages that match the patterns (import paths such as
// "std" or "net/http", or directory patterns such as "./...") and writes, for
// every expression and statement node of every file, one JSON line with the
// node's file, kind, start and end offsets and its canonical printed form.
// printf answers, for each format read from stdin, which arguments
// fmt.Sprintf consumes (see package printforacle); ssa and types answer for
// the SSA form and go/types.
package main

import (
	"fmt"
	"io"
	"os"

	printforacle "quarlo.dev/frontend/oracle/printf"
	ssaoracle "quarlo.dev/frontend/oracle/ssa"
	typesoracle "quarlo.dev/frontend/oracle/types"
)

func main() {
	os.Exit(run(os.Args[1:], os.Stdout, os.Stderr))
}

const usage = "usage: quarlo-golang-oracle print [-dir DIR] [-tests] PATTERN..."

// run executes one command line and returns the process exit code.
func run(args []string, stdout, stderr io.Writer) int {
	if len(args) == 0 {
		fmt.Fprintln(stderr, usage)
		return 2
	}
	switch args[0] {
	case "print":
		return runPrint(args[1:], stdout, stderr)
	case "printf":
		return printforacle.Run(args[1:], os.Stdin, stdout, stderr)
	case "ssa":
		return ssaoracle.Run(args[1:], stdout, stderr)
	case "types":
		return typesoracle.Run(args[1:], stdout, stderr)
	default:
		fmt.Fprintf(stderr, "quarlo-golang-oracle: unknown command %q\n%s\n", args[0], usage)
		return 2
	}
}
