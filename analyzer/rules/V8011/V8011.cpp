#include "analyzer/rules/V8011/V8011.h"

#include <string>
#include <vector>

#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/node_text.h"
#include "analyzer/utils/nodes_equal.h"
#include "analyzer/utils/tree_search.h"
#include "analyzer/utils/type_helpers.h"
#include "gomodel/types/basic.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
using gomodel::token::Token;

constexpr int kCancellingLevel = 1;
constexpr int kLevel = 2;

bool isExaminedToken(Token tok) {
  switch (tok) {
    case Token::ADD_ASSIGN:
    case Token::SUB_ASSIGN:
    case Token::MUL_ASSIGN:
    case Token::QUO_ASSIGN:
    case Token::REM_ASSIGN:
      return true;
    default:
      return false;
  }
}

bool isOperandLeaf(const ast::Expr* expr) {
  return ast::Is<ast::Ident>(expr) || ast::Is<ast::SelectorExpr>(expr) ||
         ast::Is<ast::IndexExpr>(expr);
}

// operandLeaves lists, in source order, the identifiers, selectors and
// index expressions that expr combines through parentheses and binary
// operators. Anything else (calls, literals, unary operands) is opaque.
// The walk keeps its own stack: long concatenation chains nest deeply.
std::vector<const ast::Expr*> operandLeaves(const ast::Expr* expr) {
  std::vector<const ast::Expr*> leaves;
  std::vector<const ast::Expr*> pending = {expr};
  while (!pending.empty()) {
    const ast::Expr* e = pending.back();
    pending.pop_back();
    if (const auto* paren = ast::As<ast::ParenExpr>(e)) {
      pending.push_back(paren->X);
    } else if (const auto* binary = ast::As<ast::BinaryExpr>(e)) {
      pending.push_back(binary->Y);
      pending.push_back(binary->X);
    } else if (isOperandLeaf(e)) {
      leaves.push_back(e);
    }
  }
  return leaves;
}

bool isAdditive(Token op) { return op == Token::ADD || op == Token::SUB; }

bool isMultiplicative(Token op) { return op == Token::MUL || op == Token::QUO || op == Token::REM; }

bool isBitwise(Token op) {
  switch (op) {
    case Token::AND:
    case Token::OR:
    case Token::XOR:
    case Token::SHL:
    case Token::SHR:
    case Token::AND_NOT:
      return true;
    default:
      return false;
  }
}

// mixesOperations reports whether op under the assignment token tok makes
// a repeated target ordinary arithmetic (x += x * 2, x *= x + 1, x -= x & m).
bool mixesOperations(Token op, Token tok) {
  bool additiveTok = tok == Token::ADD_ASSIGN || tok == Token::SUB_ASSIGN;
  bool scalingTok = tok == Token::MUL_ASSIGN || tok == Token::QUO_ASSIGN;
  return (isMultiplicative(op) && additiveTok) || (isAdditive(op) && scalingTok) || isBitwise(op);
}

// operationsAllowWarning scans rhs in source order up to the first binary
// expression that has the target as a direct operand; an operation met on
// the way that mixes with the token vetoes the warning.
bool operationsAllowWarning(const ast::Expr* rhs, const ast::Expr& target, Token tok,
                            const analysis::RuleContext& ctx) {
  for (const ast::Node* n : utils::Descendants(rhs, true)) {
    const auto* binary = ast::As<ast::BinaryExpr>(n);
    if (binary == nullptr) continue;
    if (mixesOperations(binary->Op, tok)) return false;
    if (utils::NodesEqual(binary->X, &target, ctx.TypesInfo) ||
        utils::NodesEqual(binary->Y, &target, ctx.TypesInfo)) {
      return true;
    }
  }
  return true;
}

// startsPositive reports whether occurrence is added (rather than
// subtracted or otherwise combined) by its own parent.
bool startsPositive(const ast::Expr& occurrence, const ast::Node* parent) {
  const auto* binary = ast::As<ast::BinaryExpr>(parent);
  if (binary == nullptr) return false;
  return binary->Op == Token::ADD || (binary->Op == Token::SUB && binary->X == &occurrence);
}

// cancelsTarget reports whether the repeated target undoes the assignment's
// own use of it: after the assignment the old value has dropped out
// (x -= x, x -= x + y, x += y - x).
bool cancelsTarget(const ast::Expr& occurrence, const ast::AssignStmt& assign,
                   const analysis::RuleContext& ctx) {
  bool adding = assign.Tok == Token::ADD_ASSIGN;
  const ast::Node* current = ctx.Parent(occurrence);
  if (current == &assign) return !adding;
  bool positive = startsPositive(occurrence, current);
  // The bound only keeps a corrupt parent map from hanging the walk.
  for (size_t steps = 0; current != nullptr && steps <= ctx.Parents.size(); ++steps) {
    const ast::Node* up = ctx.Parent(*current);
    if (up == &assign) return positive != adding;
    if (const auto* binary = ast::As<ast::BinaryExpr>(up)) {
      if (!isAdditive(binary->Op)) return false;
      if (binary->Op == Token::SUB && binary->Y == current) positive = !positive;
    }
    current = up;
  }
  return false;
}

}  // namespace

std::unique_ptr<analysis::Rule> repeatedCompoundTargetRule::NewRule() const {
  return std::make_unique<repeatedCompoundTargetRule>();
}

void repeatedCompoundTargetRule::VisitAssignStmt(const ast::AssignStmt& assign,
                                                 analysis::RuleContext& ctx) {
  if (!isExaminedToken(assign.Tok) || assign.Lhs.empty() || assign.Rhs.empty()) return;
  std::vector<const ast::Expr*> targets = operandLeaves(assign.Lhs.front());
  if (targets.size() != 1) return;
  const ast::Expr* rhs = assign.Rhs.front();
  // x += x doubles and x *= x squares: both are deliberate.
  bool doublingTok = assign.Tok == Token::ADD_ASSIGN || assign.Tok == Token::MUL_ASSIGN;
  if (doublingTok && isOperandLeaf(rhs)) return;

  const auto* name = ast::As<ast::Ident>(targets.front());
  if (name != nullptr && utils::IsBasicTypeOf(name, ctx, gomodel::types::BasicInfo::IsString)) {
    checkStringTarget(assign, *name, ctx);
    return;
  }
  checkArithmeticTarget(assign, *targets.front(), ctx);
}

void repeatedCompoundTargetRule::checkStringTarget(const ast::AssignStmt& assign,
                                                   const ast::Ident& target,
                                                   analysis::RuleContext& ctx) {
  const ast::Expr* leftmost = assign.Rhs.front();
  while (const auto* binary = ast::As<ast::BinaryExpr>(leftmost)) leftmost = binary->X;
  if (!utils::NodesEqual(leftmost, &target, ctx.TypesInfo)) return;
  report(assign, std::string(target.Name), kCancellingLevel, ctx);
}

void repeatedCompoundTargetRule::checkArithmeticTarget(const ast::AssignStmt& assign,
                                                       const ast::Expr& target,
                                                       analysis::RuleContext& ctx) {
  // Two calls of the index may give two different elements.
  const auto* indexed = ast::As<ast::IndexExpr>(&target);
  if (indexed != nullptr && ast::Is<ast::CallExpr>(indexed->Index)) return;
  const ast::Expr* rhs = assign.Rhs.front();
  if (!operationsAllowWarning(rhs, target, assign.Tok, ctx)) return;
  for (const ast::Expr* leaf : operandLeaves(rhs)) {
    if (!utils::NodesEqual(leaf, &target, ctx.TypesInfo)) continue;
    int level = cancelsTarget(*leaf, assign, ctx) ? kCancellingLevel : kLevel;
    report(assign, utils::ExprToString(leaf, ctx.Fset), level, ctx);
    return;
  }
}

void repeatedCompoundTargetRule::report(const ast::AssignStmt& assign, const std::string& repeated,
                                        int level, analysis::RuleContext& ctx) {
  std::string verbose = "Identical expression '" + repeated +
                        "' to the left and to the right of compound assignment.";
  ctx.AddWarning(analysis::NewWarningAtNode(*this, assign,
                                            "Identical expression to the left and to the "
                                            "right of compound assignment.",
                                            level)
                     .WithVerbose(std::move(verbose))
                     .Build());
}

std::unique_ptr<analysis::Rule> NewV8011Rule() {
  return std::make_unique<repeatedCompoundTargetRule>();
}

}  // namespace quarlo::rules
