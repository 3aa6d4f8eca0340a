// Command quarlo-golang-frontend loads Go modules with the Go toolchain and
// writes what the analyzer needs as a binary snapshot on standard output.
//
//	quarlo-golang-frontend load DIR   writes the snapshot of the module in DIR
//	quarlo-golang-frontend load --part-bytes=N DIR
//	                                  writes it as a series of snapshots, each
//	                                  of about N bytes of Go source
//	quarlo-golang-frontend load [--part-bytes=N] --only=REL... DIR
//	                                  loads only the packages in the
//	                                  directories REL, relative to the
//	                                  module's ("." for its own)
//	quarlo-golang-frontend dump DIR [FILE]
//	                                  prints the same load as text, and writes
//	                                  its snapshot to FILE (for tests)
//	quarlo-golang-frontend --version  prints the Go version it was built with
package main

import (
	"context"
	"errors"
	"fmt"
	"io"
	"log"
	"os"
	"os/signal"
	"runtime"
	"runtime/pprof"
	"strconv"
	"strings"
	"syscall"
	"time"

	"quarlo.dev/frontend/dump"
	"quarlo.dev/frontend/loader"
	"quarlo.dev/frontend/snapshot"
)

func main() {
	ctx, _ := signal.NotifyContext(context.Background(), syscall.SIGTERM, os.Interrupt)
	if len(os.Args) > 1 && os.Args[1] == "load" {
		ctx = stopOnStdinClose(ctx, os.Stdin)
		go exitWhenStopped(ctx, stopGrace, os.Stderr)
	}
	stopProfile := startCPUProfile(os.Getenv(cpuProfileEnv), os.Stderr)
	code := run(ctx, os.Args[1:], os.Stdout, os.Stderr)
	stopProfile()
	os.Exit(code)
}

// cpuProfileEnv names the environment variable that, when set to a file
// name, makes the front end write Go's CPU profile of its run there (for
// `go tool pprof`), so that a slow load can be looked into as the analyzer
// runs it.
const cpuProfileEnv = "QUARLO_FRONTEND_CPUPROFILE"

// startCPUProfile starts the CPU profile into the file name, if name is set,
// and returns the function that stops it and closes the file. A profile
// that cannot be started is reported on stderr and the run goes on.
func startCPUProfile(name string, stderr io.Writer) (stop func()) {
	if name == "" {
		return func() {}
	}
	f, err := os.Create(name)
	if err == nil {
		if err = pprof.StartCPUProfile(f); err != nil {
			f.Close()
		}
	}
	if err != nil {
		fmt.Fprintf(stderr, "quarlo-golang-frontend: CPU profile: %v\n", err)
		return func() {}
	}
	return func() {
		pprof.StopCPUProfile()
		f.Close()
	}
}

// stopGrace is how long a stopped load may take to wind down: the go
// commands it runs end at once, but type checking does not look back at the
// context and could go on for seconds.
const stopGrace = 500 * time.Millisecond

// exitWhenStopped ends the process once ctx has been cancelled for grace.
// A load that completes exits before that, as its context is never
// cancelled.
func exitWhenStopped(ctx context.Context, grace time.Duration, stderr io.Writer) {
	<-ctx.Done()
	time.Sleep(grace)
	fmt.Fprintf(stderr, "quarlo-golang-frontend: stopped: %v\n", context.Cause(ctx))
	os.Exit(1)
}

const usage = "usage: quarlo-golang-frontend load [--part-bytes=N] [--only=REL]... DIR | dump DIR [FILE] | --version"

// run executes one command line and returns the process exit code.
func run(ctx context.Context, args []string, stdout, stderr io.Writer) int {
	if len(args) == 1 && (args[0] == "--version" || args[0] == "version") {
		fmt.Fprintln(stdout, runtime.Version())
		return 0
	}
	if len(args) >= 2 && args[0] == "load" {
		load, ok := parseLoad(args[1:])
		if !ok {
			fmt.Fprintln(stderr, usage)
			return 2
		}
		return loadParts(ctx, load, stdout, stderr)
	}
	if len(args) < 2 || len(args) > 3 || args[0] != "dump" {
		fmt.Fprintln(stderr, usage)
		return 2
	}
	in, err := loader.Load(ctx, args[1], markedLogf(stderr))
	if err != nil {
		fmt.Fprintf(stderr, "quarlo-golang-frontend: loading %s: %v\n", args[1], err)
		return 1
	}
	if err := writeDump(stdout, in, args[2:]); err != nil {
		fmt.Fprintf(stderr, "quarlo-golang-frontend: writing the dump: %v\n", err)
		return 1
	}
	return 0
}

// loadRequest is what the load command asks for.
type loadRequest struct {
	dir       string
	partBytes int64           // 0: one part
	only      map[string]bool // nil: every package
}

// parseLoad reads the load command's flags and directory; ok is false when
// they are malformed.
func parseLoad(args []string) (load loadRequest, ok bool) {
	for _, arg := range args[:len(args)-1] {
		switch {
		case strings.HasPrefix(arg, "--part-bytes="):
			n, err := strconv.ParseInt(strings.TrimPrefix(arg, "--part-bytes="), 10, 64)
			if err != nil || n <= 0 {
				return load, false
			}
			load.partBytes = n
		case strings.HasPrefix(arg, "--only=") && len(arg) > len("--only="):
			if load.only == nil {
				load.only = map[string]bool{}
			}
			load.only[strings.TrimPrefix(arg, "--only=")] = true
		default:
			return load, false
		}
	}
	load.dir = args[len(args)-1]
	return load, !strings.HasPrefix(load.dir, "--")
}

// loadParts writes the module that load names as a series of snapshots,
// one per part of about load.partBytes of Go source, each part released
// before the next loads.
func loadParts(ctx context.Context, load loadRequest, stdout, stderr io.Writer) int {
	out := newQueuedWriter(stdout)
	var writeErr error
	dir := load.dir
	err := loader.LoadSelected(ctx, dir, markedLogf(stderr), load.partBytes, load.only, func(in *snapshot.Input) error {
		writeErr = snapshot.Write(out, in)
		return writeErr
	})
	if closeErr := out.Close(); writeErr == nil {
		writeErr = closeErr
	}
	switch {
	case writeErr != nil:
		fmt.Fprintf(stderr, "quarlo-golang-frontend: writing the load: %v\n", writeErr)
		return 1
	case err != nil:
		fmt.Fprintf(stderr, "quarlo-golang-frontend: loading %s: %v\n", dir, err)
		return 1
	}
	return 0
}

// logMark starts every line of the loader's diagnostic log on standard
// error, so that the analyzer can tell the log from this program's own
// messages, which explain a failure (gomodel/frontendRunner reads it).
const logMark = "quarlo-golang-frontend log: "

// markedLogf returns the loader's log function: each message, one line or
// several, is written to w in one piece with logMark before every line.
func markedLogf(w io.Writer) func(format string, args ...any) {
	logger := log.New(w, "", 0)
	return func(format string, args ...any) {
		msg := strings.TrimSuffix(fmt.Sprintf(format, args...), "\n")
		logger.Print(logMark + strings.ReplaceAll(msg, "\n", "\n"+logMark))
	}
}

// writeDump prints the dump and, when a file is named, writes the snapshot of
// the same load there, so that both describe one load exactly.
func writeDump(stdout io.Writer, in *snapshot.Input, file []string) error {
	if err := dump.Write(stdout, in); err != nil {
		return err
	}
	if len(file) == 0 {
		return nil
	}
	f, err := os.Create(file[0])
	if err != nil {
		return err
	}
	if err := snapshot.Write(f, in); err != nil {
		f.Close()
		return err
	}
	return f.Close()
}

// stopOnStdinClose returns a context that is cancelled when standard input,
// if it is a pipe or a socket, reaches its end: the parent that holds the
// other end has gone or wants the load stopped. Other kinds of input (a
// terminal, /dev/null, a file) are not watched, so that a load run by hand
// is not stopped at once.
func stopOnStdinClose(ctx context.Context, stdin *os.File) context.Context {
	info, err := stdin.Stat()
	if err != nil || info.Mode()&(os.ModeNamedPipe|os.ModeSocket) == 0 {
		return ctx
	}
	ctx, cancel := context.WithCancelCause(ctx)
	go func() {
		_, _ = io.Copy(io.Discard, stdin)
		cancel(errStdinClosed)
	}()
	return ctx
}

var errStdinClosed = errors.New("standard input was closed")
