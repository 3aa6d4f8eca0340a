package main

import (
	"bytes"
	"context"
	"errors"
	"os"
	"path/filepath"
	"reflect"
	"runtime"
	"sort"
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

func TestParseLoad(t *testing.T) {
	cases := []struct {
		args      []string
		ok        bool
		partBytes int64
		only      []string
	}{
		{[]string{"dir"}, true, 0, nil},
		{[]string{"--part-bytes=10", "dir"}, true, 10, nil},
		{[]string{"--only=a", "--part-bytes=5", "--only=.", "dir"}, true, 5, []string{".", "a"}},
		{[]string{"--part-bytes=0", "dir"}, false, 0, nil},
		{[]string{"--part-bytes=x", "dir"}, false, 0, nil},
		{[]string{"--only=", "dir"}, false, 0, nil},
		{[]string{"--bogus", "dir"}, false, 0, nil},
		{[]string{"dir", "other"}, false, 0, nil},
		{[]string{"--only=a"}, false, 0, nil},
	}
	for _, c := range cases {
		load, ok := parseLoad(c.args)
		if ok != c.ok {
			t.Errorf("parseLoad(%q) ok = %v, want %v", c.args, ok, c.ok)
			continue
		}
		if !ok {
			continue
		}
		var only []string
		for rel := range load.only {
			only = append(only, rel)
		}
		sort.Strings(only)
		if load.dir != c.args[len(c.args)-1] || load.partBytes != c.partBytes || !reflect.DeepEqual(only, c.only) {
			t.Errorf("parseLoad(%q) = %+v, want part bytes %d and only %q", c.args, load, c.partBytes, c.only)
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

func TestEveryLineOfTheLoaderLogIsMarked(t *testing.T) {
	var errOut bytes.Buffer
	logf := markedLogf(&errOut)
	logf("%d files", 3)
	logf("go list stderr: <<%s>>", "go: errors parsing go.mod:\ngo.mod:7: syntax error\n")
	want := logMark + "3 files\n" +
		logMark + "go list stderr: <<go: errors parsing go.mod:\n" +
		logMark + "go.mod:7: syntax error\n" +
		logMark + ">>\n"
	if errOut.String() != want {
		t.Errorf("log = %q, want %q", errOut.String(), want)
	}
}

func TestLoadFailureIsTheOnlyUnmarkedOutput(t *testing.T) {
	dir := t.TempDir()
	if err := os.WriteFile(filepath.Join(dir, "go.mod"), []byte("module m\n\nrequire (\n"), 0o644); err != nil {
		t.Fatal(err)
	}
	var out, errOut bytes.Buffer
	if code := run(context.Background(), []string{"load", dir}, &out, &errOut); code != 1 {
		t.Fatalf("exit code %d", code)
	}
	var own []string
	for _, line := range strings.Split(strings.TrimRight(errOut.String(), "\n"), "\n") {
		if !strings.HasPrefix(line, logMark) {
			own = append(own, line)
		}
	}
	if len(own) < 2 || !strings.HasPrefix(own[0], "quarlo-golang-frontend: loading "+dir+": ") {
		t.Fatalf("own lines %q: want the failure and the go command's details", own)
	}
}

// The loader parses files, reads export data and builds SSA on several
// goroutines, in an order that changes from run to run; the snapshot must
// not. In the instances module eight packages instantiate one generic
// function and type with identical type arguments whose parameters are
// named differently, of which the SSA builder keeps the first it meets.
func TestTheSameModuleGivesTheSameSnapshot(t *testing.T) {
	for _, fixture := range []string{"../analyzer/core/testdata/project", "testdata/instances"} {
		t.Run(filepath.Base(fixture), func(t *testing.T) {
			dir, err := filepath.Abs(fixture)
			if err != nil {
				t.Fatal(err)
			}
			var first []byte
			for i := 0; i < 8; i++ {
				var out, errOut bytes.Buffer
				if code := run(context.Background(), []string{"load", dir}, &out, &errOut); code != 0 {
					t.Fatalf("load %d: exit %d: %s", i, code, errOut.String())
				}
				if i == 0 {
					first = out.Bytes()
					continue
				}
				if !bytes.Equal(out.Bytes(), first) {
					t.Fatalf("load %d wrote %d bytes unlike the first load's %d bytes", i, out.Len(), len(first))
				}
			}
		})
	}
}
