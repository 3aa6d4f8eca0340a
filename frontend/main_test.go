package main

import (
	"bytes"
	"context"
	"runtime"
	"strings"
	"testing"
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
