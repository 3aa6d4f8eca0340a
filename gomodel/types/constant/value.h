// Exact values of constants (go/constant): booleans, strings, integers of
// any size, exact fractions for floats, and complex numbers.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gomodel/arena/arena.h"

namespace quarlo::gomodel::types::constant {

// Kind is the kind of a Value (constant.Kind).
enum class Kind : uint8_t {
  Unknown,
  Bool,
  String,
  Int,
  Float,
  Complex,
};

// Integer is an exact integer as stored in an arena: inline when it fits
// in 64 bits, else as its magnitude in big-endian bytes and a sign.
struct Integer {
  int64_t Small = 0;
  std::string_view Magnitude;  // empty: the value is Small
  bool Negative = false;

  mpz_class ToMpz() const;
  // FromMpz stores x, copying a large magnitude into arena.
  static Integer FromMpz(const mpz_class& x, arena::Arena& arena);
};

// Value is an immutable constant value living in an arena. Float values are
// exact fractions (go/constant keeps some floats as binary floating-point
// numbers; those too are fractions here, with a power of two below).
class Value {
 public:
  Kind kind() const { return kind_; }

  static const Value* MakeUnknown(arena::Arena& arena);
  static const Value* MakeBool(bool b, arena::Arena& arena);
  // MakeString copies nothing: s must live as long as the arena.
  static const Value* MakeString(std::string_view s, arena::Arena& arena);
  static const Value* MakeInt(Integer i, arena::Arena& arena);
  static const Value* MakeInt64(int64_t i, arena::Arena& arena);
  // MakeFloat makes num/den, which must be in lowest terms with den > 0.
  static const Value* MakeFloat(Integer num, Integer den, arena::Arena& arena);
  // MakeComplex takes Int or Float parts.
  static const Value* MakeComplex(const Value* re, const Value* im, arena::Arena& arena);

  // BoolVal and StringVal are the values of Bool and String constants.
  bool BoolVal() const { return bool_; }
  std::string_view StringVal() const { return string_; }

  // Int is the value of an Int constant.
  mpz_class Int() const { return num_.ToMpz(); }
  // Rat is the exact value of an Int or Float constant.
  mpq_class Rat() const;
  // Real and Imag are the parts of a Complex constant (for an Int or Float
  // constant: the value itself and nullptr).
  const Value* Real() const { return kind_ == Kind::Complex ? re_ : this; }
  const Value* Imag() const { return kind_ == Kind::Complex ? im_ : nullptr; }

  // Int64Val and Uint64Val are the value of an Int constant when it fits.
  std::optional<int64_t> Int64Val() const;
  std::optional<uint64_t> Uint64Val() const;
  // Float64Val is the nearest double of an Int or Float constant.
  double Float64Val() const;

  // Sign is -1, 0 or 1 for a numeric value (for a complex value: 0 when it
  // is zero, else 1), 1 for any other kind.
  int Sign() const;

  // ExactString is the value exactly, as constant.Value.ExactString writes
  // it: "true", a quoted string, a decimal integer, a fraction "n/d" (an
  // integer when it is one) or "(re + imi)".
  std::string ExactString() const;

 private:
  Value() = default;
  static Value* make(Kind kind, arena::Arena& arena);

  Kind kind_ = Kind::Unknown;
  bool bool_ = false;
  std::string_view string_;
  Integer num_;  // Int, and the numerator of a Float
  Integer den_;  // the denominator of a Float
  const Value* re_ = nullptr;
  const Value* im_ = nullptr;
};

// Compare compares two values of the same kind (Int and Float count as one
// kind): -1, 0 or 1 for numbers, strings and booleans (false < true).
// Complex values are ordered by their real, then their imaginary parts.
int Compare(const Value& x, const Value& y);

// Equal reports whether x and y are the same value; values of different
// kinds (other than Int and Float) are never equal.
bool Equal(const Value& x, const Value& y);

}  // namespace quarlo::gomodel::types::constant
