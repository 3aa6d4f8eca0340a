package cgoexport

// typedef void (*hook)(void*, int, int);
import "C"

import "unsafe"

// Exported to C: the C side fixes the signature, so an unused parameter
// cannot go.
//
//export updateHook
func updateHook(handle unsafe.Pointer, op C.int, row C.int) {
	hooks[uintptr(handle)] = int(op)
}

// Not exported to C, in the same cgo file.
func record(handle unsafe.Pointer, op C.int, row C.int) { // want V8022:3 `The "row" parameter is not used inside the function\.`
	hooks[uintptr(handle)] = int(op)
}

var hooks = map[uintptr]int{}
