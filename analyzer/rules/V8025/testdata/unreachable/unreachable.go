package unreachable

import (
	"fmt"
	"io"
	"os"
)

func files(v interface{}) {
	switch v.(type) {
	case io.Reader:
	case *os.File: // want V8025:1 `The case for the "\*os\.File" type is unreachable\. The previous case for the "io\.Reader" type already covers this type\.` @-1
	}
	switch v.(type) {
	case *os.File:
	case io.Reader:
	}
}

type ia interface{ A() }
type ib interface{ B() }
type ic interface{ C() }
type id interface{ D() }
type ie interface{ E() }

type all struct{}

func (all) A() {}
func (all) B() {}
func (all) C() {}
func (all) D() {}
func (all) E() {}

// Only the three latest of the five covering cases are shown.
func five(v any) {
	switch v.(type) {
	case ia:
	case ib:
	case ic:
	case id:
	case ie:
	case all: // want V8025:1 `The case for the "all" type is unreachable\. The previous case for the "ic" type already covers this type\.` @-1 @-2 @-3
	}
}

// The cases of one clause do not cover each other.
func oneClause(v any) {
	switch x := v.(type) {
	case ia, all:
		_ = x
	case ib, *all: // want V8025:1 `The case for the "\*all" type is unreachable\. The previous case for the "ia" type already covers this type\.` @-2
	}
}

// The interface case need not be the one just before.
func between(v any) {
	switch v.(type) {
	case fmt.Stringer:
	case int, string:
	case nil:
	case error:
	default:
	case *os.File:
	case time: // want V8025:1 `The case for the "time" type is unreachable\. The previous case for the "fmt\.Stringer" type already covers this type\.` @-6
	}
}

type time struct{}

func (time) String() string { return "" }

// A type parameter's constraint is not a case that covers.
func generic[T io.Reader](v any) {
	switch v.(type) {
	case T:
	case *os.File:
	}
}

// An interface covered by an earlier interface is unreachable too.
func interfaces(r io.Reader) {
	switch r.(type) {
	case io.Reader:
	case io.ReadCloser: // want V8025:1 `The case for the "io\.ReadCloser" type is unreachable\. The previous case for the "io\.Reader" type already covers this type\.` @-1
	}
}

type interfaceWithAVeryLongNameThatCoversTheFile interface{ Name() string }

type theFileHandleTypeWithAnEvenLongerName struct{}

func (*theFileHandleTypeWithAnEvenLongerName) Name() string { return "" }

// A detailed text far longer than the short message gives way to it.
func long(v any) {
	switch v.(type) {
	case interfaceWithAVeryLongNameThatCoversTheFile:
	case *theFileHandleTypeWithAnEvenLongerName: // want V8025:1 `The case in the type switch is unreachable\. A previous case already covers this type\.` @-1
	}
}

// The empty interface takes every later case. The type of nil, untyped
// nil, implements it too, so the nil case is reported as well, although a
// nil value matches no interface case.
func everything(v any) {
	switch v.(type) {
	case any:
	case nil: // want V8025:1 `The case for the "nil" type is unreachable\. The previous case for the "any" type already covers this type\.` @-1
	case io.Reader: // want V8025:1 `The case for the "io\.Reader" type is unreachable\. The previous case for the "any" type already covers this type\.` @-2
	case error, int: // want V8025:1 `The case for the "error" type is unreachable\. The previous case for the "any" type already covers this type\.` @-3 V8025:1 `The case for the "int" type is unreachable\. The previous case for the "any" type already covers this type\.` @-3
	}
}

// A method with a pointer receiver is not a method of the value.
func receivers(v any) {
	switch v.(type) {
	case interfaceWithAVeryLongNameThatCoversTheFile:
	case theFileHandleTypeWithAnEvenLongerName:
	}
}

type sizer interface{ size() int }

type inner struct{}

func (inner) size() int { return 0 }

type outer struct{ inner }

// Promoted and unexported methods count as the type's own.
func promoted(v any) {
	switch v.(type) {
	case sizer, fmt.Stringer:
	case outer: // want V8025:1 `The case for the "outer" type is unreachable\. The previous case for the "sizer" type already covers this type\.` @-1
	}
}

// A type parameter case is tried against every earlier interface.
func parameterCase[T interface {
	io.Reader
	fmt.Stringer
}](v any) {
	switch v.(type) {
	case fmt.Stringer:
	case io.Closer:
	case io.Reader:
	case T: // want V8025:1 `The case for the "T" type is unreachable\. The previous case for the "fmt\.Stringer" type already covers this type\.` @-1 @-3
	}
}
