package xor

import "example.com/xor/consts"

const (
	x     = 5
	two   = 2
	eight = 8
	zero  = 0
	big   = 1 << 70
)

// Powers of 2 and 10 written with ^, which is exclusive or in Go.
func powers() []int {
	return []int{
		2 ^ 8,           // want V8015:1 "Suspicious use of the bitwise XOR operator '\^'\. The exponentiation operation may have been intended here\."
		2 ^ 2,           // want V8015:1
		10 ^ 3,          // want V8015:1
		10 ^ x,          // want V8015:1
		2 ^ 4,           // want V8015:1
		2 ^ 16,          // want V8015:1
		2 ^ 32,          // want V8015:1
		two ^ eight,     // want V8015:1
		consts.Two ^ 8,  // want V8015:1
		consts.Ten ^ 7,  // want V8015:1
		10 ^ consts.Ten, // want V8015:1
		10 ^ 1,          // want V8015:1
		(2 ^ 8) + 1,     // want V8015:1
		010 ^ 3,         // want V8015:1
	}
}

// Exclusive or that does not look like a power.
func exclusiveOr(v int) []int {
	return []int{
		2 ^ 3,
		2 ^ 6,
		2 ^ 12,
		3 ^ 2,
		2 ^ 0x10,
		0x2 ^ 8,
		1_0 ^ 3,
		'\x02' ^ 8,
		v ^ 2,
		2 ^ v,
		10 ^ v,
		2 ^ 0,
		2 ^ zero,
		zero ^ 10,
		(2) ^ 8,
		2 ^ (8),
		-2 ^ 8,
		2 + 8,
		10 | 3,
	}
}

// A constant beyond 64 bits gives no value.
const tooBig = 10 ^ big
