/*
 * Holds a fixed set of integer range ends and the per-kind records that point into them, for V8036
 * to look up by basic kind. boundsOf maps a kind to its record. boundValue turns a bound's decimal
 * text into a constant value; those values are built once by boundValues and kept for the life of
 * the process.
 */
#include "analyzer/rules/V8036/bounds.h"

#include <gmpxx.h>

#include <map>
#include <string>

#include "gomodel/arena/arena.h"

namespace quarlo::rules {
namespace {

namespace types = gomodel::types;
namespace constant = gomodel::types::constant;

// int's bounds carry int64's message text but an empty object. So they are matched by value, not
// by the name math.MaxInt64.
constexpr integerBound kMaxInt{"'math.MaxInt64'", "9223372036854775807", ""};
constexpr integerBound kMinInt{"'math.MinInt64'", "-9223372036854775808", ""};
constexpr integerBound kMaxInt8{"'math.MaxInt8'", "127", ""};
constexpr integerBound kMinInt8{"'math.MinInt8'", "-128", ""};
constexpr integerBound kMaxInt16{"'math.MaxInt16'", "32767", ""};
constexpr integerBound kMinInt16{"'math.MinInt16'", "-32768", ""};
constexpr integerBound kMaxInt32{"'math.MaxInt32'", "2147483647", ""};
constexpr integerBound kMinInt32{"'math.MinInt32'", "-2147483648", ""};
// Only int64's bounds name their constant, so only they are matched by name or by a literal.
constexpr integerBound kMaxInt64{"'math.MaxInt64'", "9223372036854775807", "math.MaxInt64"};
constexpr integerBound kMinInt64{"'math.MinInt64'", "-9223372036854775808", "math.MinInt64"};
constexpr integerBound kMaxUint64{"'math.MaxUint64'", "18446744073709551615", ""};
constexpr integerBound kMaxUint8{"'math.MaxUint8'", "255", ""};
constexpr integerBound kMaxUint16{"'math.MaxUint16'", "65535", ""};
constexpr integerBound kMaxUint32{"'math.MaxUint32'", "4294967295", ""};

// The kinds whose bounds are found by value and those of int64, found by
// name, word their relations apart.
constexpr kindBounds byValue(const integerBound* max, const integerBound* min) {
  return {max, min, "greater than", "less than or equal", "less than", "greater than or equal"};
}

constexpr kindBounds kInt = byValue(&kMaxInt, &kMinInt);
constexpr kindBounds kInt8 = byValue(&kMaxInt8, &kMinInt8);
constexpr kindBounds kInt16 = byValue(&kMaxInt16, &kMinInt16);
constexpr kindBounds kInt32 = byValue(&kMaxInt32, &kMinInt32);
constexpr kindBounds kInt64{&kMaxInt64,     &kMinInt64,
                            "greater than", "less than or equals",
                            "less than",    "greater than or equals"};
constexpr kindBounds kUint64 = byValue(&kMaxUint64, nullptr);
constexpr kindBounds kUint8 = byValue(&kMaxUint8, nullptr);
constexpr kindBounds kUint16 = byValue(&kMaxUint16, nullptr);
constexpr kindBounds kUint32 = byValue(&kMaxUint32, nullptr);

// boundValues holds the bounds as constants, keyed by their decimal text.
class boundValues {
 public:
  boundValues() {
    for (const integerBound* b :
         {&kMaxInt, &kMinInt, &kMaxInt8, &kMinInt8, &kMaxInt16, &kMinInt16, &kMaxInt32, &kMinInt32,
          &kMaxInt64, &kMinInt64, &kMaxUint64, &kMaxUint8, &kMaxUint16, &kMaxUint32}) {
      // Each decimal text is parsed in base 10 into an arbitrary-precision integer. This keeps
      // 18446744073709551615, beyond any signed 64-bit value, exact.
      mpz_class v(std::string(b->value), 10);
      // Keys view the static string literals, so they stay valid. kMaxInt and kMaxInt64 share one
      // text, and emplace keeps the first entry, which holds the same value.
      values_.emplace(b->value,
                      constant::Value::MakeInt(constant::Integer::FromMpz(v, arena_), arena_));
    }
  }

  const constant::Value* Of(const integerBound& bound) const {
    auto it = values_.find(bound.value);
    return it == values_.end() ? nullptr : it->second;
  }

 private:
  // The arena owns the integers and values whose pointers values_ holds.
  gomodel::arena::Arena arena_;
  std::map<std::string_view, const constant::Value*> values_;
};

}  // namespace

const kindBounds* boundsOf(types::BasicKind kind) {
  switch (kind) {
    case types::Int:
      return &kInt;
    case types::Int8:
      return &kInt8;
    case types::Int16:
      return &kInt16;
    case types::Int32:
      return &kInt32;
    case types::Int64:
      return &kInt64;
    // uint gets uint64's record, so its maximum is 18446744073709551615 on every platform.
    case types::Uint:
    case types::Uint64:
      return &kUint64;
    case types::Uint8:
      return &kUint8;
    case types::Uint16:
      return &kUint16;
    case types::Uint32:
      return &kUint32;
    default:
      return nullptr;
  }
}

const constant::Value* boundValue(const integerBound& bound) {
  // Shared by every worker and never freed: a worker abandoned at its time
  // limit may still read it while the process exits.
  static boundValues* values = new boundValues();
  return values->Of(bound);
}

}  // namespace quarlo::rules
