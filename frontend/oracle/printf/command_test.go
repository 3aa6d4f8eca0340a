package printforacle

import (
	"bytes"
	"reflect"
	"strings"
	"testing"
)

func TestAnswerReadsWhatFmtConsumed(t *testing.T) {
	cases := []struct {
		format string
		n      int
		want   Consumption
	}{
		{"%d %s", 2, Consumption{Verbs: []int{1, 2}}},
		{"%T %p %!", 3, Consumption{Verbs: []int{1, 2, 3}}},
		{"%[2]d %[1]d", 2, Consumption{Verbs: []int{2, 1}}},
		{"%*d", 2, Consumption{Verbs: []int{2}, Stars: []int{1}}},
		{"%[3]*.[2]*[1]f", 3, Consumption{Verbs: []int{1}, Stars: []int{2, 3}}},
		{"%d %d", 1, Consumption{Verbs: []int{1}, Missing: 1}},
		{"%d", 3, Consumption{Verbs: []int{1}, Extra: []int{2, 3}}},
		{"%[5]d", 1, Consumption{BadIndex: 1}},
		{"100%%", 0, Consumption{}},
		{"%-", 1, Consumption{NoVerb: true, Extra: []int{1}}},
	}
	for _, c := range cases {
		if got := Answer(c.format, c.n); !reflect.DeepEqual(got, c.want) {
			t.Errorf("Answer(%q, %d) = %+v, want %+v", c.format, c.n, got, c.want)
		}
	}
}

func TestRunAnswersEachQueryLine(t *testing.T) {
	var out, errOut bytes.Buffer
	in := strings.NewReader("2\t\"%d\\n\"\n0\t\"x\"\n")
	if code := Run(nil, in, &out, &errOut); code != 0 {
		t.Fatalf("Run = %d, stderr %q", code, errOut.String())
	}
	want := "2\t\"%d\\n\"\t1\t-\t0\t0\t0\t2\n0\t\"x\"\t-\t-\t0\t0\t0\t-\n"
	if out.String() != want {
		t.Errorf("Run wrote %q, want %q", out.String(), want)
	}
}

func TestRunRejectsMalformedQueries(t *testing.T) {
	for _, query := range []string{"no tab", "x\t\"%d\"", "10\t\"%d\"", "1\tunquoted"} {
		var out, errOut bytes.Buffer
		if code := Run(nil, strings.NewReader(query+"\n"), &out, &errOut); code != 1 {
			t.Errorf("Run(%q) = %d, want 1", query, code)
		}
	}
}
