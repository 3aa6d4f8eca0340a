package discarded

import (
	"bytes"
	"context"
	"errors"
	"fmt"
	"math"
	"net/http"
	"slices"
	"strings"
	"time"
	"unicode"

	local "example.com/discarded/strings"
)

type stamp struct{ time.Time }

func functions(s string, b []byte, xs []int) {
	strings.TrimSpace(s)          // want V8032 `.*'TrimSpace'.*`
	strings.ToUpper(s)            // want V8032 `.*'ToUpper'.*`
	bytes.Equal(b, b)             // want V8032 `.*'Equal'.*`
	math.Abs(-1.5)                // want V8032 `.*'Abs'.*`
	slices.Contains(xs, 1)        // want V8032 `.*'Contains'.*`
	unicode.IsDigit('1')          // want V8032 `.*'IsDigit'.*`
	fmt.Sprintf("%d", 1)          // want V8032 `.*'Sprintf'.*`
	errors.New("failed")          // want V8032 `.*'New'.*`
	http.StatusText(404)          // want V8032 `.*'StatusText'.*`
	time.Now()                    // want V8032 `.*'Now'.*`
	fmt.Println(s)                // not in the set
	strings.NewReader(s)          // not in the set
	local.TrimSpace(s)            // another package's function of the same name
	slices.Sort(xs)               // sorts in place
	slices.Contains[[]int](xs, 1) // an explicit instance is not a selector callee
	(strings.TrimSpace)(s)        // nor is a parenthesised one
	fmt.Println(strings.TrimSpace(s))
}

// net/http.Error is in the set although it writes the response and returns
// nothing: there is no result to throw away.
func httpError(w http.ResponseWriter) {
	http.Error(w, "failed", http.StatusInternalServerError)
}

func methods(t time.Time, d time.Duration, r *http.Request, ctx context.Context, st stamp) {
	t.Add(d)           // want V8032 `.*'Add'.*`
	t.String()         // want V8032 `.*'String'.*`
	r.WithContext(ctx) // want V8032 `.*'WithContext'.*`
	pt := &t
	pt.Truncate(d) // want V8032 `.*'Truncate'.*`
	st.Add(d)      // want V8032 `.*'Add'.*`
	var req http.Request
	req.WithContext(ctx) // want V8032 `.*'WithContext'.*`
	var stringer fmt.Stringer = t
	stringer.String() // an interface method, not time.Time's
	r.Context()       // not in the set
}

func kept(s string, t time.Time, d time.Duration) (string, time.Time) {
	_ = strings.TrimSpace(s)
	s = strings.TrimSpace(s)
	t = t.Add(d)
	trim := strings.TrimSpace
	trim(s)
	return s, t
}

func nestedBlocks(s string, ok bool) {
	if ok {
		strings.TrimSpace(s) // want V8032
	}
	for range 2 {
		strings.TrimSpace(s) // want V8032
	}
	func() {
		strings.TrimSpace(s) // want V8032
	}()
	{
		strings.TrimSpace(s) // want V8032
	}
}

// Only statements directly in a block are examined.
func notInABlock(s string, x int, ch chan int) {
	switch x {
	case 1:
		strings.TrimSpace(s)
	}
	select {
	case <-ch:
		strings.TrimSpace(s)
	default:
	}
label:
	strings.TrimSpace(s)
	if x > 2 {
		goto label
	}
	defer strings.TrimSpace(s)
	go strings.TrimSpace(s)
}
