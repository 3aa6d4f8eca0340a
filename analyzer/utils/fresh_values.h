// Expressions that may give a new value each time they are evaluated: two
// copies of one are two values, not one value written twice.
#pragma once

#include "gomodel/ast/ast.h"
#include "gomodel/types/info.h"

namespace quarlo::utils {

// ExprHasReceive reports whether a channel receive (<-ch) occurs anywhere
// under expr, inside function literals too.
bool ExprHasReceive(const gomodel::ast::Node* expr);

// ExprYieldsFreshValue reports whether expr may evaluate to a new value each
// time: it receives from a channel, or calls anything but len, cap or a
// conversion to a type, anywhere below it. Without type information a call
// is never taken for a conversion.
bool ExprYieldsFreshValue(const gomodel::ast::Node* expr, const gomodel::types::Info* info);

}  // namespace quarlo::utils
