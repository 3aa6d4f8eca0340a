/*
 * Builds go/constant values in an arena and reads them back through GMP. Integers stay inline up
 * to 63 bits of magnitude and otherwise become big-endian byte strings. Floats are a numerator and
 * denominator, which Rat joins into one rational. Comparison, signs and printing convert to mpz or
 * mpq as needed, and a complex value is two part Values.
 */
#include "gomodel/types/constant/value.h"

#include "gomodel/strconv/quote.h"

#include <cmath>
#include <new>
#include <vector>

namespace quarlo::gomodel::types::constant {

mpz_class Integer::ToMpz() const {
  mpz_class x;
  if (Magnitude.empty()) {
    // mpz_class has no int64_t constructor on every platform: go through
    // the magnitude.
    uint64_t mag = Small < 0 ? 0 - static_cast<uint64_t>(Small) : static_cast<uint64_t>(Small);
    mpz_import(x.get_mpz_t(), 1, 1, sizeof mag, 0, 0, &mag);
    if (Small < 0) x = -x;
    return x;
  }
  // One-byte words, most significant first, to match FromMpz.
  mpz_import(x.get_mpz_t(), Magnitude.size(), 1, 1, 1, 0, Magnitude.data());
  if (Negative) x = -x;
  return x;
}

Integer Integer::FromMpz(const mpz_class& x, arena::Arena& arena) {
  Integer i;
  // Zero has a size of 1 bit here, and mpz_export writes nothing for it, so mag stays 0. A value
  // of 2^63 has 64 bits and goes to the byte form.
  if (mpz_sizeinbase(x.get_mpz_t(), 2) <= 63) {
    uint64_t mag = 0;
    mpz_export(&mag, nullptr, 1, sizeof mag, 0, 0, x.get_mpz_t());
    i.Small = sgn(x) < 0 ? -static_cast<int64_t>(mag) : static_cast<int64_t>(mag);
    return i;
  }
  // Rounds the bit count up to whole bytes: 64 bits give 8 bytes and 65 bits give 9.
  size_t n = (mpz_sizeinbase(x.get_mpz_t(), 2) + 7) / 8;
  char* data = static_cast<char*>(arena.Allocate(n, 1));
  size_t written = 0;
  mpz_export(data, &written, 1, 1, 1, 0, x.get_mpz_t());
  i.Magnitude = {data, written};
  i.Negative = sgn(x) < 0;
  return i;
}

Value* Value::make(Kind kind, arena::Arena& arena) {
  // The Value is constructed in place in arena memory and handed out by pointer.
  Value* v = new (arena.Allocate(sizeof(Value), alignof(Value))) Value();
  v->kind_ = kind;
  return v;
}

const Value* Value::MakeUnknown(arena::Arena& arena) { return make(Kind::Unknown, arena); }

const Value* Value::MakeBool(bool b, arena::Arena& arena) {
  Value* v = make(Kind::Bool, arena);
  v->bool_ = b;
  return v;
}

const Value* Value::MakeString(std::string_view s, arena::Arena& arena) {
  Value* v = make(Kind::String, arena);
  v->string_ = s;
  return v;
}

const Value* Value::MakeInt(Integer i, arena::Arena& arena) {
  Value* v = make(Kind::Int, arena);
  v->num_ = i;
  return v;
}

const Value* Value::MakeInt64(int64_t i, arena::Arena& arena) {
  Integer x;
  x.Small = i;
  return MakeInt(x, arena);
}

const Value* Value::MakeFloat(Integer num, Integer den, arena::Arena& arena) {
  Value* v = make(Kind::Float, arena);
  v->num_ = num;
  v->den_ = den;
  return v;
}

const Value* Value::MakeComplex(const Value* re, const Value* im, arena::Arena& arena) {
  Value* v = make(Kind::Complex, arena);
  v->re_ = re;
  v->im_ = im;
  return v;
}

mpq_class Value::Rat() const {
  if (kind_ == Kind::Int) return mpq_class(num_.ToMpz());
  if (kind_ == Kind::Float) {
    mpq_class q(num_.ToMpz(), den_.ToMpz());
    // Canonicalizing leaves a fraction already in lowest terms unchanged.
    q.canonicalize();
    return q;
  }
  // Every other kind reads as 0.
  return mpq_class(0);
}

std::optional<int64_t> Value::Int64Val() const {
  if (kind_ != Kind::Int) return std::nullopt;
  if (num_.Magnitude.empty()) return num_.Small;
  mpz_class x = num_.ToMpz();
  // A value in the byte form has a magnitude of at least 2^63, so only -2^63 can still fit.
  if (mpz_sizeinbase(x.get_mpz_t(), 2) > 64) return std::nullopt;
  if (x == mpz_class("-9223372036854775808")) return INT64_MIN;
  return std::nullopt;  // a stored magnitude means it did not fit in 63 bits
}

std::optional<uint64_t> Value::Uint64Val() const {
  if (kind_ != Kind::Int) return std::nullopt;
  if (num_.Magnitude.empty()) {
    if (num_.Small < 0) return std::nullopt;
    return static_cast<uint64_t>(num_.Small);
  }
  // FromMpz writes no leading zero bytes, so 8 bytes or fewer means the value fits; 2^64-1 is
  // eight 0xFF bytes.
  if (num_.Negative || num_.Magnitude.size() > 8) return std::nullopt;
  uint64_t v = 0;
  for (char c : num_.Magnitude) v = v << 8 | static_cast<unsigned char>(c);
  return v;
}

double Value::Float64Val() const {
  if (kind_ == Kind::Int && num_.Magnitude.empty()) return static_cast<double>(num_.Small);
  if (kind_ != Kind::Int && kind_ != Kind::Float) return 0;
  // mpq_get_d truncates; a correctly rounded result comes from the decimal
  // digits, which are exact for a double's precision at 40 digits.
  mpq_class q = Rat();
  // A 256-bit mantissa carries more than enough digits for the rounding step.
  mpf_class f(q, 256);
  mp_exp_t exp = 0;
  // The value equals 0.digits × 10^exp: 1/4 gives "25" with exp 0, read back as "0.25e0".
  char* digits = mpf_get_str(nullptr, &exp, 10, 40, f.get_mpf_t());
  std::string text(digits);
  // The string must be released through GMP's own allocator, with the size that allocator expects.
  void (*freefunc)(void*, size_t);
  mp_get_memory_functions(nullptr, nullptr, &freefunc);
  freefunc(digits, text.size() + 1);
  // A zero value comes back as an empty digit string.
  if (text.empty() || text == "-") return 0;
  bool negative = text[0] == '-';
  if (negative) text.erase(0, 1);
  std::string literal = "0." + text + "e" + std::to_string(exp);
  double d = std::strtod(literal.c_str(), nullptr);
  return negative ? -d : d;
}

int Value::Sign() const {
  switch (kind_) {
    case Kind::Int:
      if (num_.Magnitude.empty()) return (num_.Small > 0) - (num_.Small < 0);
      return num_.Negative ? -1 : 1;
    case Kind::Float: {
      // The denominator is positive, so the numerator alone gives the sign.
      mpz_class n = num_.ToMpz();
      return sgn(n);
    }
    case Kind::Complex:
      return re_->Sign() != 0 || im_->Sign() != 0 ? 1 : 0;
    default:
      return 1;
  }
}

std::string Value::ExactString() const {
  switch (kind_) {
    case Kind::Unknown:
      return "unknown";
    case Kind::Bool:
      return bool_ ? "true" : "false";
    case Kind::String:
      return strconv::Quote(string_);
    case Kind::Int:
      return num_.ToMpz().get_str();
    case Kind::Float: {
      mpq_class q = Rat();
      // An integer-valued fraction prints as an integer: 6/3 prints as "2".
      if (q.get_den() == 1) return q.get_num().get_str();
      return q.get_num().get_str() + "/" + q.get_den().get_str();
    }
    case Kind::Complex:
      return "(" + re_->ExactString() + " + " + im_->ExactString() + "i)";
  }
  return "unknown";
}

int Compare(const Value& x, const Value& y) {
  auto numeric = [](Kind k) { return k == Kind::Int || k == Kind::Float; };
  if (numeric(x.kind()) && numeric(y.kind())) {
    // Two Ints compare as integers without building rationals.
    if (x.kind() == Kind::Int && y.kind() == Kind::Int)
      return cmp(x.Int(), y.Int()) < 0 ? -1 : cmp(x.Int(), y.Int()) > 0;
    int c = cmp(x.Rat(), y.Rat());
    return (c > 0) - (c < 0);
  }
  // A missing imaginary part compares as zero: 1 against (1 + 2i) has equal real parts, signs 0
  // and 1, giving -1.
  if (x.kind() == Kind::Complex || y.kind() == Kind::Complex) {
    const Value* xi = x.Imag();
    const Value* yi = y.Imag();
    int c = Compare(*x.Real(), *y.Real());
    if (c != 0) return c;
    int xs = xi == nullptr ? 0 : xi->Sign();
    int ys = yi == nullptr ? 0 : yi->Sign();
    if (xi != nullptr && yi != nullptr) return Compare(*xi, *yi);
    return (xs > ys) - (xs < ys);
  }
  if (x.kind() == Kind::String && y.kind() == Kind::String) {
    int c = x.StringVal().compare(y.StringVal());
    return (c > 0) - (c < 0);
  }
  // bool subtraction gives -1, 0 or 1, with false before true.
  if (x.kind() == Kind::Bool && y.kind() == Kind::Bool) return x.BoolVal() - y.BoolVal();
  // Mismatched kinds and Unknown values compare as equal.
  return 0;
}

bool Equal(const Value& x, const Value& y) {
  auto numeric = [](Kind k) { return k == Kind::Int || k == Kind::Float || k == Kind::Complex; };
  // Numeric kinds mix freely, so Int 2 equals Float 2/1, but a number never equals a string.
  if (numeric(x.kind()) != numeric(y.kind())) return false;
  if (!numeric(x.kind()) && x.kind() != y.kind()) return false;
  // Unknown is equal to nothing, not even another Unknown.
  if (x.kind() == Kind::Unknown) return false;
  return Compare(x, y) == 0;
}

}  // namespace quarlo::gomodel::types::constant
