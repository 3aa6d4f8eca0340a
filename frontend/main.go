// Command quarlo-golang-frontend loads Go modules with the Go toolchain and
// writes what the analyzer needs as a binary snapshot on standard output.
package main

import (
	"fmt"
	"io"
	"os"
	"runtime"
)

func main() {
	os.Exit(run(os.Args[1:], os.Stdout, os.Stderr))
}

// run executes one command line and returns the process exit code.
func run(args []string, stdout, stderr io.Writer) int {
	if len(args) == 1 && (args[0] == "--version" || args[0] == "version") {
		fmt.Fprintln(stdout, runtime.Version())
		return 0
	}
	fmt.Fprintln(stderr, "usage: quarlo-golang-frontend --version")
	return 2
}
