package main

import (
	"bytes"
	"context"
	"errors"
	"os"
	"path/filepath"
	"runtime"
	"strings"
	"testing"
	"time"
)

func TestRunVersionAndUsage(t *testing.T) {
	cases := []struct {
		args       []string
		code       int
		wantStdout string
		wantStderr string
	}{
		{[]string{"--version"}, 0, runtime.Version() + "\n", ""},
		{nil, 2, "", "usage:"},
		{[]string{"bogus"}, 2, "", "usage:"},
	}
	for _, c := range cases {
		var out, errOut bytes.Buffer
		code := run(context.Background(), c.args, &out, &errOut)
		if code != c.code {
			t.Errorf("run(%q) = %d, want %d", c.args, code, c.code)
		}
		if out.String() != c.wantStdout {
			t.Errorf("run(%q) stdout = %q, want %q", c.args, out.String(), c.wantStdout)
		}
		if !strings.Contains(errOut.String(), c.wantStderr) {
			t.Errorf("run(%q) stderr = %q, want it to contain %q", c.args, errOut.String(), c.wantStderr)
		}
	}
}

func TestStopOnStdinClose(t *testing.T) {
	r, w, err := os.Pipe()
	if err != nil {
		t.Fatal(err)
	}
	defer r.Close()
	ctx := stopOnStdinClose(context.Background(), r)
	if ctx.Err() != nil {
		t.Fatal("cancelled before the pipe was closed")
	}
	w.Close()
	select {
	case <-ctx.Done():
		if !errors.Is(context.Cause(ctx), errStdinClosed) {
			t.Errorf("cause %v", context.Cause(ctx))
		}
	case <-time.After(10 * time.Second):
		t.Fatal("not cancelled after the pipe was closed")
	}
}

func TestStdinThatIsNotAPipeIsNotWatched(t *testing.T) {
	f, err := os.CreateTemp(t.TempDir(), "stdin")
	if err != nil {
		t.Fatal(err)
	}
	defer f.Close()
	ctx := stopOnStdinClose(context.Background(), f)
	if ctx != context.Background() {
		t.Error("a regular file at its end would stop every load at once")
	}
}

func TestLoadFailureExitsWithItsReason(t *testing.T) {
	var out, errOut bytes.Buffer
	dir := filepath.Join(t.TempDir(), "missing")
	if code := run(context.Background(), []string{"load", dir}, &out, &errOut); code != 1 {
		t.Errorf("exit code %d", code)
	}
	lines := strings.Split(strings.TrimSpace(errOut.String()), "\n")
	if last := lines[len(lines)-1]; last != "quarlo-golang-frontend: loading "+dir+": no such directory" {
		t.Errorf("last line of stderr %q", last)
	}
	if out.Len() != 0 {
		t.Errorf("wrote %d bytes of snapshot", out.Len())
	}
}
