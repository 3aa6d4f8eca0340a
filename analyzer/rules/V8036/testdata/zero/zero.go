package zero

// An unsigned value is never below 0 and always at least 0.
func unsigned(u uint, p uintptr, b byte, u32 uint32) []bool {
	return []bool{
		u < 0,      // want V8036:2 "A meaningless comparison with a variable of an unsigned type: 'u < 0'\. No value of type 'uint' is less than 0\."
		u >= 0,     // want V8036:2 "A meaningless comparison with a variable of an unsigned type: 'u >= 0'\. Every value of type 'uint' is greater than or equals 0\."
		0 > u,      // want V8036:2 "A meaningless comparison with a variable of an unsigned type: '0 > u'\. No value of type 'uint' is less than 0\."
		0 <= u,     // want V8036:2 "A meaningless comparison with a variable of an unsigned type: '0 <= u'\. Every value of type 'uint' is greater than or equals 0\."
		p < 0,      // want V8036:2 ".*No value of type 'uintptr' is less than 0\."
		b < 0,      // want V8036:2 ".*No value of type 'byte' is less than 0\."
		u32 >= 0x0, // want V8036:2 ".*Every value of type 'uint32' is greater than or equals 0\."
		u < 0.0,    // want V8036:2
		u < 0*1,    // want V8036:2
		u > 0,
		u <= 0,
		0 < u,
		0 >= u,
		u == 0,
		u != 0,
		u < 1,
	}
}

const none = 0

// A zero of the program's own is not plain; signed values may be negative.
func notPlainOrSigned(u uint, i int, f float64) []bool {
	return []bool{
		u < none,
		none > u,
		u >= none,
		i < 0,
		i >= 0,
		f < 0,
	}
}

// The short message stands when the comparison's text would make the
// detailed one too long.
func longName(theNumberOfElementsThatRemainInTheQueueWhenTheLoopEnds uint) bool {
	return theNumberOfElementsThatRemainInTheQueueWhenTheLoopEnds < 0 // want V8036:2 "A meaningless comparison with a variable of an unsigned type\. No value of type 'uint' is less than 0\."
}

// The type set of a parameter decides: every term must be unsigned.
func generic[U ~uint8 | ~uint16, S ~int | ~uint](u U, s S) []bool {
	return []bool{
		u < 0, // want V8036:2 ".*No value of type 'U' is less than 0\."
		s < 0,
	}
}
