// Syntax nodes as Go source text, for messages and comparisons of spelling.
#pragma once

#include <string>

#include "gomodel/ast/ast.h"
#include "gomodel/token/position.h"

namespace quarlo::utils {

// NodeToString returns n printed as Go source in the canonical layout
// (a*b + c, f(x, y), - -x), without comments, keeping the line breaks
// inside lists that fset shows. An absent node, or an absent fset, gives
// the empty text; a malformed subtree is printed as far as it goes.
std::string NodeToString(const gomodel::ast::Node* n, const gomodel::token::FileSet* fset);

// ExprToString is NodeToString for an expression.
std::string ExprToString(const gomodel::ast::Expr* expr, const gomodel::token::FileSet* fset);

}  // namespace quarlo::utils
