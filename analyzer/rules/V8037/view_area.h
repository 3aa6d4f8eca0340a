// Resolving a dotted name (x, x.right, x.pos.right) as the code at a call
// would see it, for V8037's proposed arguments.
#pragma once

#include <string_view>

#include "analyzer/analysis/context.h"
#include "gomodel/ast/ast.h"
#include "gomodel/types/object.h"

namespace quarlo::rules {

// findVariableInCurrentViewArea resolves name as seen from call: its first
// part is looked up from the scope around call outwards, among the objects
// declared before call; each further part as a field or method of the type
// of the object found so far. nullptr when a part does not resolve.
const gomodel::types::Object* findVariableInCurrentViewArea(std::string_view name,
                                                            const gomodel::ast::CallExpr& call,
                                                            const analysis::RuleContext& ctx);

}  // namespace quarlo::rules
