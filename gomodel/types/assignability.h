// Assignability and convertibility of values (types.AssignableTo,
// types.ConvertibleTo).
#pragma once

#include "gomodel/types/type.h"

namespace quarlo::gomodel::types {

// AssignableTo reports whether a value of type V may be assigned to a
// variable of type T (types.AssignableTo). An untyped V stands for a
// non-constant value of that type (as in go/types); the invalid type is
// assignable both ways, to avoid follow-on reports.
bool AssignableTo(const Type* V, const Type* T);

// ConvertibleTo reports whether a non-constant value of type V may be
// converted to T (types.ConvertibleTo).
bool ConvertibleTo(const Type* V, const Type* T);

}  // namespace quarlo::gomodel::types
