package float

// The type checker rejects ^ on a float constant; the literal 2.0 still
// gives no integer value, so nothing is said about it.
var v int = 2.0 ^ 8

// Other expressions of the same file are looked at as usual.
var w = 2 ^ 8 // want V8015
