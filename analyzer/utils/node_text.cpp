/*
 * Renders syntax nodes back to Go source through the printer, returning the empty text for absent
 * input. ExprToString only forwards to NodeToString.
 */
#include "analyzer/utils/node_text.h"

#include "gomodel/printer/printer.h"

namespace quarlo::utils {

std::string NodeToString(const gomodel::ast::Node* n, const gomodel::token::FileSet* fset) {
  if (n == nullptr || fset == nullptr) return "";
  return gomodel::printer::Print(*fset, n);
}

std::string ExprToString(const gomodel::ast::Expr* expr, const gomodel::token::FileSet* fset) {
  return NodeToString(expr, fset);
}

}  // namespace quarlo::utils
