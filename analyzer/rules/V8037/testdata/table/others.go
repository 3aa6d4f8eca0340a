package table

import (
	"bytes"
	"reflect"
	"slices"
)

type request struct{ headerValuesOfTheFirstLineOfTheRequest []string }

func others(r request, b []byte) {
	_ = slices.Equal(r.headerValuesOfTheFirstLineOfTheRequest, r.headerValuesOfTheFirstLineOfTheRequest) // want V8037:1 "The same argument was passed to a function several times\. A different argument may have been intended\."
	_ = reflect.DeepEqual(b, r)
	_ = bytes.HasPrefix(b[1:], b[1:]) // want V8037:1 "The 'b\[1:\]' argument was passed to 'bytes\.HasPrefix' function several times\. .*"
}
