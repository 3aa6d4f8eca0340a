// Whether a name denotes a function by its type's printed form, the test
// that decides which plain calls may run arbitrary code.
#pragma once

#include "gomodel/types/object.h"

namespace quarlo::utils {

// HasFunctionType reports whether obj's type, printed, begins with "func(":
// a declared function, a method, a variable or field of a function type
// literal. A variable of a named function type, a generic function (printed
// "func[T ...]"), a built-in function and a type name are not; nullptr and
// an object without a type are not either.
bool HasFunctionType(const gomodel::types::Object* obj);

}  // namespace quarlo::utils
