// Whether an expression reads something declared at the top level of a
// package, which any other code of the program may change at any time.
#pragma once

#include "gomodel/ast/ast.h"

namespace quarlo::gomodel::types {
struct Info;
}  // namespace quarlo::gomodel::types

namespace quarlo::utils {

// MentionsPackageLevelObject reports whether an identifier under expr
// denotes an object declared in the top-level scope of its package: a
// package-level variable, constant, type or function of this package or of
// an imported one (io.EOF). Without type information the answer is false.
bool MentionsPackageLevelObject(const gomodel::ast::Node* expr, const gomodel::types::Info* info);

}  // namespace quarlo::utils
