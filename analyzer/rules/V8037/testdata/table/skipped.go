package table

import (
	"bytes"
	"math"
	"strings"
)

func skipped(s, t string) {
	_ = strings.Replace(s, s, t, -1)
	_ = bytes.Equal(nil, nil)
	_ = math.Max(1, 1)
	_ = math.Min(2.5, 2.5)
	_ = strings.EqualFold("go", "Go")
	_ = strings.EqualFold("go", "go") // want V8037:1 "The '\"go\"' argument was passed to 'strings\.EqualFold' function several times\. .*"
}
