// Whether a condition reads package-level objects, whose values other code
// may change at any time.
#pragma once

#include "gomodel/ast/ast.h"
#include "gomodel/types/info.h"

namespace quarlo::rules {

// MentionsPackageLevelObject reports whether an identifier under expr
// denotes an object declared in the top-level scope of its package: a
// package-level variable, constant, type or function of this or of an
// imported package. Without type information nothing is package-level.
bool MentionsPackageLevelObject(const gomodel::ast::Node* expr, const gomodel::types::Info* info);

}  // namespace quarlo::rules
