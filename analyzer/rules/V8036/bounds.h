// The largest and smallest values of the basic integer kinds, as V8036
// names them in its messages and recognises them in comparisons.
#pragma once

#include <string_view>

#include "gomodel/types/basic.h"
#include "gomodel/types/constant/value.h"

namespace quarlo::rules {

// integerBound is one end of an integer kind's range.
struct integerBound {
  std::string_view text;   // as messages write it: "'math.MaxUint8'"
  std::string_view value;  // its exact decimal value
  // object, when not empty, is the package path and name of the only
  // constant that denotes the bound ("math.MaxInt64"); the bound is then
  // recognised by that name or by a literal spelled as value, not by the
  // value of any constant expression.
  std::string_view object;
};

// kindBounds are the two ends of a kind (min is nullptr for the unsigned
// kinds, whose lower end 0 is looked at apart) and the words that relate a
// value to them.
struct kindBounds {
  const integerBound* max = nullptr;
  const integerBound* min = nullptr;
  std::string_view greater;         // a value beyond max
  std::string_view lessOrEqual;     // every value up to max
  std::string_view less;            // a value beyond min
  std::string_view greaterOrEqual;  // every value down to min
};

// boundsOf returns the bounds of kind, or nullptr for a kind without any
// (uintptr, floating-point, complex, string, boolean and untyped kinds).
const kindBounds* boundsOf(gomodel::types::BasicKind kind);

// boundValue is bound's value as a constant.
const gomodel::types::constant::Value* boundValue(const integerBound& bound);

}  // namespace quarlo::rules
