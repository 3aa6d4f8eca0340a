// Package oracle holds what the oracle's commands share: loading a module
// exactly as the front end does, and ending a command's output.
package oracle

import (
	"bufio"
	"context"
	"fmt"
	"io"

	"quarlo.dev/frontend/loader"
	"quarlo.dev/frontend/snapshot"
)

// Load loads the module in dir as the front end's load command does, with
// the SSA consistency checks on. A failure is reported on stderr, and the
// result is then nil.
func Load(dir string, stderr io.Writer) *snapshot.Input {
	loader.SanityChecks = true
	in, err := loader.Load(context.Background(), dir, func(string, ...any) {})
	if err != nil {
		fmt.Fprintf(stderr, "quarlo-golang-oracle: loading %s: %v\n", dir, err)
		return nil
	}
	return in
}

// Finish flushes out and returns the command's exit code: 1 when the
// output could not be written.
func Finish(out *bufio.Writer, stderr io.Writer) int {
	if err := out.Flush(); err != nil {
		fmt.Fprintf(stderr, "quarlo-golang-oracle: %v\n", err)
		return 1
	}
	return 0
}
