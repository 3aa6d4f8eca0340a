package redundant

import (
	"fmt"
	"io"

	"example.com/redundant/hash"
	"example.com/redundant/model"
)

func standard(r io.ReadCloser, w io.Writer) {
	_ = r.(io.Reader)    // want V8024:2 `Redundant type assertion\. The type of 'r' variable already embeds the 'io\.Reader' type\.`
	_ = w.(io.Writer)    // want V8024:2 `Redundant type assertion\. The 'w' variable already has the 'io\.Writer' type\.`
	_, _ = r.(io.Closer) // want V8024:2 `Redundant type assertion\. The type of 'r' variable already embeds the 'io\.Closer' type\.`
}

func own(s model.Store, a model.Archive, n model.Named, h model.Summed) {
	_ = s.(model.Reader) // want V8024:3 `Redundant type assertion\. The type of 's' variable already embeds the 'model\.Reader' type\.`
	_ = a.(model.Reader) // want V8024:3 `Redundant type assertion\. The type of 'a' variable already embeds the 'model\.Reader' type\.`
	_ = a.(model.Store)  // want V8024:3 `Redundant type assertion\. The type of 'a' variable already embeds the 'model\.Store' type\.`
	_ = n.(interface{ String() string })
	_ = h.(hash.Sum[int]) // want V8024:2 `Redundant type assertion\. The type of 'h' variable already embeds the 'hash\.Sum\[int\]' type\.`
	// Store has Reader's method without embedding io.Reader: not examined.
	_ = s.(io.Reader)
}

// fmt is not one of the packages that make the finding more certain.
func stringer(n model.Named) {
	_ = n.(fmt.Stringer) // want V8024:3 `Redundant type assertion\. The type of 'n' variable already embeds the 'fmt\.Stringer' type\.`
	_ = n.(interface{ Size() int })
	_ = n.(interface {
		String() string
	})
}

func empty(r io.Reader) {
	_ = r.(any)         // want V8024:2 `Redundant type assertion\. The type of 'r' variable already embeds the 'any' type\.`
	_ = r.(interface{}) // want V8024:2 `Redundant type assertion\. The type of 'r' variable already embeds the 'interface\{\}' type\.`
}

func written(r io.ReadCloser) {
	_ = r.(interface{ Close() error })
}

type holder struct {
	file io.ReadCloser
}

func expressions(h holder, hs []holder) {
	_ = h.file.(io.Reader)             // want V8024:2 `Redundant type assertion\. The type of 'h\.file' expression already embeds the 'io\.Reader' type\.`
	_ = (h.file).(io.ReadCloser)       // want V8024:2 `Redundant type assertion\. The '\(h\.file\)' expression already has the 'io\.ReadCloser' type\.`
	_ = hs[len(hs)-1].file.(io.Reader) // want V8024:2 `Redundant type assertion\. The type of 'hs\[len\(hs\)-1\]\.file' expression already embeds the 'io\.Reader' type\.`
}

type aVeryLongHolderTypeNameThatGoesOnAndOn struct {
	theFieldThatHoldsTheReaderWithAnExtremelyLongName io.ReadCloser
}

// A detailed text far longer than the short message gives way to it.
func long(holderWithAQuiteLongNameThatGoesOnAndOn aVeryLongHolderTypeNameThatGoesOnAndOn) {
	_ = holderWithAQuiteLongNameThatGoesOnAndOn.theFieldThatHoldsTheReaderWithAnExtremelyLongName.(io.Reader) // want V8024:2 `Redundant type assertion\. The type of a variable already embeds the type that is checked using type assertion\.`
}

// An asserted type parameter is not examined, whatever its constraint.
func generic[T io.Reader](r io.ReadCloser) {
	_, _ = r.(T)
}

func switched(r io.ReadCloser) {
	switch r.(type) {
	case io.Reader:
	}
}
