#include "analyzer/rules/V8003/V8003.h"

#include <cstdint>
#include <string>

#include "analyzer/analysis/warning_builder.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
using gomodel::token::Token;

constexpr int kLevel = 1;
constexpr uint32_t kCwe = 480;  // use of incorrect operator

// intendedOperator returns the compound operator that a unary op right
// after = probably stands for, or the empty text for other operators.
std::string_view intendedOperator(Token op) {
  switch (op) {
    case Token::ADD:
      return "+=";
    case Token::SUB:
      return "-=";
    case Token::NOT:
      return "!=";
    default:
      return {};
  }
}

// looksSwapped reports whether the source from the = up to the unary
// operator shows them written together; x = -1 with a blank is intended.
bool looksSwapped(std::string_view text) {
  return text.find("=+") != std::string_view::npos || text.find("=-") != std::string_view::npos ||
         text.find("=!") != std::string_view::npos;
}

}  // namespace

std::unique_ptr<analysis::Rule> misspeltCompoundAssignmentRule::NewRule() const {
  return std::make_unique<misspeltCompoundAssignmentRule>();
}

void misspeltCompoundAssignmentRule::VisitAssignStmt(const ast::AssignStmt& node,
                                                     analysis::RuleContext& ctx) {
  if (node.Tok != Token::ASSIGN || node.Rhs.size() != 1) return;
  const auto* unary = ast::As<ast::UnaryExpr>(node.Rhs[0]);
  if (unary == nullptr) return;
  std::string_view suggested = intendedOperator(unary->Op);
  if (suggested.empty() || !gomodel::token::IsValid(unary->OpPos)) return;
  if (!looksSwapped(ctx.GetSourceBetween(node.TokPos, unary->OpPos + 1))) return;
  std::string message = "Possible incorrect assignment. Probably the '" + std::string(suggested) +
                        "' operator should be used here.";
  ctx.AddWarning(analysis::NewWarningAtNode(*this, node, message, kLevel).WithCwe(kCwe).Build());
}

std::unique_ptr<analysis::Rule> NewV8003Rule() {
  return std::make_unique<misspeltCompoundAssignmentRule>();
}

}  // namespace quarlo::rules
