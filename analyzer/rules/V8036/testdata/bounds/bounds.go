package bounds

import (
	"math"
	m "math"

	"example.com/bounds/model"
)

const limit = 255

// Comparisons with the ends of the unsigned kinds' ranges.
func unsigned(b uint8, w uint16, d uint32, q uint64, u uint, c model.Count) []bool {
	return []bool{
		b > 255,                   // want V8036:2 "A meaningless comparison with a variable of an unsigned type: 'b > 255'\. No value of type 'uint8' is greater than 'math\.MaxUint8'\."
		b <= math.MaxUint8,        // want V8036:2 "A meaningless comparison with a variable of an unsigned type: 'b <= math\.MaxUint8'\. Every value of type 'uint8' is less than or equal 'math\.MaxUint8'\."
		255 < b,                   // want V8036:2 ".*No value of type 'uint8' is greater than 'math\.MaxUint8'\."
		255 >= b,                  // want V8036:2 ".*Every value of type 'uint8' is less than or equal 'math\.MaxUint8'\."
		b > uint8(255),            // want V8036:2 ".*No value of type 'uint8' is greater than 'math\.MaxUint8'\."
		b > 0xff,                  // want V8036:2 ".*No value of type 'uint8' is greater than 'math\.MaxUint8'\."
		w > math.MaxUint16,        // want V8036:2 ".*No value of type 'uint16' is greater than 'math\.MaxUint16'\."
		d <= math.MaxUint32,       // want V8036:2 ".*Every value of type 'uint32' is less than or equal 'math\.MaxUint32'\."
		q > math.MaxUint64,        // want V8036:2 ".*No value of type 'uint64' is greater than 'math\.MaxUint64'\."
		q <= 18446744073709551615, // want V8036:2 ".*Every value of type 'uint64' is less than or equal 'math\.MaxUint64'\."
		u > m.MaxUint64,           // want V8036:2 ".*No value of type 'uint' is greater than 'math\.MaxUint64'\."
		c > math.MaxUint16,        // want V8036:2 ".*No value of type 'model\.Count' is greater than 'math\.MaxUint16'\."
		uint8(255) >= 0,           // want V8036:2 ".*Every value of type 'uint8' is greater than or equals 0\." V8036:2 ".*Every value of type 'uint8' is less than or equal 'math\.MaxUint8'\."
		b > limit,
		c > model.Limit,
		b >= 255,
		b < 255,
		b == 255,
		b != math.MaxUint8,
		w > math.MaxUint8,
		q > math.MaxUint64-1,
		q > math.MaxUint,
		uint64(d) <= math.MaxUint,
		u > math.MaxUint, // want V8036:2 ".*No value of type 'uint' is greater than 'math\.MaxUint64'\."
	}
}

// Comparisons with the ends of the signed kinds' ranges, found by value.
func signed(i int8, h int16, j int32, k int) []bool {
	return []bool{
		i < -128,           // want V8036:2 "A meaningless comparison with a variable of a signed type: 'i < -128'\. No value of type 'int8' is less than 'math\.MinInt8'\."
		i >= math.MinInt8,  // want V8036:2 "A meaningless comparison with a variable of a signed type: 'i >= math\.MinInt8'\. Every value of type 'int8' is greater than or equal 'math\.MinInt8'\."
		i > math.MaxInt8,   // want V8036:2 ".*No value of type 'int8' is greater than 'math\.MaxInt8'\."
		-128 > i,           // want V8036:2 ".*No value of type 'int8' is less than 'math\.MinInt8'\."
		-128 <= i,          // want V8036:2 ".*Every value of type 'int8' is greater than or equal 'math\.MinInt8'\."
		h < math.MinInt16,  // want V8036:2 ".*No value of type 'int16' is less than 'math\.MinInt16'\."
		j <= math.MaxInt32, // want V8036:2 ".*Every value of type 'int32' is less than or equal 'math\.MaxInt32'\."
		k > math.MaxInt,    // want V8036:2 ".*No value of type 'int' is greater than 'math\.MaxInt64'\."
		k < math.MinInt64,  // want V8036:2 ".*No value of type 'int' is less than 'math\.MinInt64'\."
		int8(127) < -128,   // want V8036:2 ".*No value of type 'int8' is greater than 'math\.MaxInt8'\." V8036:2 ".*No value of type 'int8' is less than 'math\.MinInt8'\."
		i > 126,
		i >= -128+1,
		h > math.MaxInt8,
		int64(k) > math.MaxInt,
		int64(k) < math.MinInt,
		k < math.MinInt, // want V8036:2 ".*No value of type 'int' is less than 'math\.MinInt64'\."
	}
}

const top = math.MaxInt64

// int64 bounds are recognised only as math's constants or as literals
// spelled as their values.
func int64s(n int64) []bool {
	return []bool{
		n > math.MaxInt64,        // want V8036:2 "A meaningless comparison with a variable of a signed type: 'n > math\.MaxInt64'\. No value of type 'int64' is greater than 'math\.MaxInt64'\."
		n <= 9223372036854775807, // want V8036:2 "A meaningless comparison with a variable of a signed type: 'n <= 9223372036854775807'\. Every value of type 'int64' is less than or equals 'math\.MaxInt64'\."
		n < math.MinInt64,        // want V8036:2 ".*No value of type 'int64' is less than 'math\.MinInt64'\."
		math.MinInt64 <= n,       // want V8036:2 ".*Every value of type 'int64' is greater than or equals 'math\.MinInt64'\."
		m.MaxInt64 < n,           // want V8036:2 ".*No value of type 'int64' is greater than 'math\.MaxInt64'\."
		n > 1<<63-1,
		n > top,
		n > (math.MaxInt64),
		n < -9223372036854775808,
		n > 0x7fffffffffffffff,
		n <= math.MaxInt32,
	}
}

// No bounds for floating-point kinds.
func floats(x float64, y float32) []bool {
	return []bool{
		x > math.MaxFloat64,
		y > math.MaxFloat32,
	}
}

// The short message stands when the comparison's text would make the
// detailed one too long.
func longName(theNumberOfBytesLeftInTheBufferAfterTheLastRead uint8) bool {
	return theNumberOfBytesLeftInTheBufferAfterTheLastRead > math.MaxUint8 // want V8036:2 "A meaningless comparison with a variable of an unsigned type\. No value of type 'uint8' is greater than 'math\.MaxUint8'\."
}

// A type parameter has the bounds of its core type; without one it has none.
func generic[B ~uint8, I ~int8 | ~int16](b B, i I) []bool {
	return []bool{
		b > 255, // want V8036:2 ".*No value of type 'B' is greater than 'math\.MaxUint8'\."
		i < -128,
	}
}
