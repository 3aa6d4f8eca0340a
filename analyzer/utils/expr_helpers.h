// Questions about single expressions: nil, mirrored comparisons, constant
// values and how integer literals are spelled.
#pragma once

#include "analyzer/analysis/context.h"
#include "gomodel/ast/ast.h"
#include "gomodel/types/constant/value.h"
#include "gomodel/types/info.h"

namespace quarlo::utils {

// IsNil reports whether node is an identifier whose object (the one it
// defines, else the one it uses) is named "nil". info may be nullptr.
bool IsNil(const gomodel::ast::Node* node, const gomodel::types::Info* info);

// CheckExprTransposition reports whether firstExpr and secondExpr are equal
// under NodesEqual, or are comparisons of swapped operands with the mirrored
// operator (a < b and b > a, a == b and b == a). Other swapped binary
// expressions do not count: a + b and b + a, a && b and b && a.
bool CheckExprTransposition(const gomodel::ast::Expr* firstExpr,
                            const gomodel::ast::Expr* secondExpr, const analysis::RuleContext& ctx);

// GetConstValue returns the constant value that the type checker recorded
// for expr, or nullptr when it recorded none.
const gomodel::types::constant::Value* GetConstValue(const gomodel::ast::Expr* expr,
                                                     const gomodel::types::Info* info);

// IsIntegerLiteral reports whether expr is an integer literal spelled
// exactly as value's decimal text: 10 matches the value 10, 0xA and 1_0 do
// not. The context is not consulted; it is taken as the other context
// helpers take it.
bool IsIntegerLiteral(const analysis::RuleContext& ctx, const gomodel::ast::Expr* expr,
                      const gomodel::types::constant::Value* value);

}  // namespace quarlo::utils
