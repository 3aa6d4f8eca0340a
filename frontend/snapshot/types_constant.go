package snapshot

import (
	"go/constant"
	"math/big"
)

// Integer and float forms of a constant value on the wire.
const (
	intSmall = 0 // sv value
	intBig   = 1 // byte sign (0 positive, 1 negative), uv n, n magnitude bytes big-endian

	floatRational = 0 // int numerator, int denominator (> 0)
	floatBinary   = 1 // int mantissa, sv exponent: mantissa * 2**exponent
)

// writeConstant writes v exactly: uv 0 for no value, else uv 1 + its kind
// and the kind's payload. Strings are written in place, not through the
// string table, so that constants never add to it.
func writeConstant(e *encoder, v constant.Value) {
	if v == nil {
		e.uvarint(0)
		return
	}
	e.uvarint(1 + uint64(v.Kind()))
	switch v.Kind() {
	case constant.Bool:
		e.bool(constant.BoolVal(v))
	case constant.String:
		s := constant.StringVal(v)
		e.uvarint(uint64(len(s)))
		e.buf = append(e.buf, s...)
	case constant.Int:
		writeInt(e, v)
	case constant.Float:
		writeFloat(e, v)
	case constant.Complex:
		writeConstant(e, constant.Real(v))
		writeConstant(e, constant.Imag(v))
	}
}

func writeInt(e *encoder, v constant.Value) {
	if i, exact := constant.Int64Val(v); exact {
		e.uvarint(intSmall)
		e.svarint(i)
		return
	}
	switch x := constant.Val(v).(type) {
	case *big.Int:
		writeBigInt(e, x)
	default: // an int64, handled above
		writeBigInt(e, big.NewInt(0))
	}
}

func writeBigInt(e *encoder, x *big.Int) {
	if x.IsInt64() {
		e.uvarint(intSmall)
		e.svarint(x.Int64())
		return
	}
	e.uvarint(intBig)
	e.bool(x.Sign() < 0)
	mag := x.Bytes()
	e.uvarint(uint64(len(mag)))
	e.buf = append(e.buf, mag...)
}

func writeFloat(e *encoder, v constant.Value) {
	switch x := constant.Val(v).(type) {
	case *big.Rat:
		e.uvarint(floatRational)
		writeBigInt(e, x.Num())
		writeBigInt(e, x.Denom())
	case *big.Float:
		// A float too large or too small for a rational: its mantissa as an
		// integer and a binary exponent, which is still exact.
		mant := new(big.Float)
		exp := x.MantExp(mant)
		prec := int(mant.MinPrec())
		mant.SetMantExp(mant, prec)
		m, _ := mant.Int(nil)
		e.uvarint(floatBinary)
		writeBigInt(e, m)
		e.svarint(int64(exp - prec))
	default:
		e.uvarint(floatRational)
		writeBigInt(e, big.NewInt(0))
		writeBigInt(e, big.NewInt(1))
	}
}
