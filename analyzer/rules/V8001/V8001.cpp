#include "analyzer/rules/V8001/V8001.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/call_helpers.h"
#include "analyzer/utils/expr_helpers.h"
#include "analyzer/utils/fresh_values.h"
#include "analyzer/utils/modified_between.h"
#include "analyzer/utils/node_text.h"
#include "analyzer/utils/type_helpers.h"
#include "gomodel/types/basic.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
using gomodel::token::Token;

constexpr int kLevel = 1;

// isChainOperator reports whether op is one of the operators whose operands
// are compared by flattening chains of it. Addition, multiplication,
// division and shifts are left out: repeating their operands is ordinary.
bool isChainOperator(Token op) {
  switch (op) {
    case Token::AND_NOT:
    case Token::AND:
    case Token::OR:
    case Token::EQL:
    case Token::NEQ:
    case Token::LAND:
    case Token::LOR:
    case Token::LSS:
    case Token::GTR:
    case Token::LEQ:
    case Token::GEQ:
    case Token::REM:
    case Token::XOR:
      return true;
    default:
      return false;
  }
}

// collectLeaves appends the operands of the chain of op rooted at e, in
// source order. Parentheses end the chain: (a && b) is one leaf.
void collectLeaves(const ast::Expr* e, Token op, std::vector<const ast::Expr*>& leaves) {
  const auto* bin = ast::As<ast::BinaryExpr>(e);
  if (bin == nullptr || bin->Op != op) {
    leaves.push_back(e);
    return;
  }
  collectLeaves(bin->X, op, leaves);
  collectLeaves(bin->Y, op, leaves);
}

// lastOuterCall returns the last call under leaf that is not the argument or
// callee of another call, or nullptr when leaf calls nothing.
const ast::CallExpr* lastOuterCall(const ast::Expr* leaf) {
  const ast::CallExpr* last = nullptr;
  ast::Inspect(leaf, [&last](const ast::Node* n) {
    const auto* call = ast::As<ast::CallExpr>(n);
    if (call == nullptr) return true;
    last = call;
    return false;
  });
  return last;
}

// callsAllowComparison reports whether the calls and receives in leaf leave
// it fit for comparison: two calls of the same function may return
// different values, except for len and cap, which only read their argument,
// and two receives from one channel take two values.
bool callsAllowComparison(const ast::Expr* leaf) {
  if (utils::ExprHasReceive(leaf)) return false;  // each receive takes another value
  const ast::CallExpr* call = lastOuterCall(leaf);
  if (call == nullptr) return true;
  return utils::IsComparableCallName(utils::GetCallName(call));
}

bool bothLiterals(const ast::Expr* first, const ast::Expr* second) {
  return ast::Is<ast::BasicLit>(first) && ast::Is<ast::BasicLit>(second);
}

// sameOperands is the pair test: first and second are the same expression
// or mirrored comparisons. A floating-point variable is never the same as
// itself, since x != x is how NaN is detected.
bool sameOperands(const ast::Expr* first, const ast::Expr* second,
                  const analysis::RuleContext& ctx) {
  if (first == nullptr || second == nullptr) return false;
  const auto* id = ast::As<ast::Ident>(first);
  if (id != nullptr && utils::IsBasicTypeOf(id, ctx, gomodel::types::BasicInfo::IsFloat)) {
    return false;
  }
  return utils::CheckExprTransposition(first, second, ctx);
}

// operandMayChange reports whether something between first and second may
// change what first reads. The whole operand is the target, so that its
// selector paths count as well as its identifiers: s.n == 0 && reset(&s.n)
// && s.n == 0 reads a new s.n at the end.
bool operandMayChange(const ast::Expr& first, const ast::Expr& second,
                      const analysis::RuleContext& ctx) {
  return utils::IsModifiedBetween(first, first, second, ctx, 0);
}

std::string message(Token op) {
  return "Identical sub-expressions to the left and to the right of the '" +
         gomodel::token::String(op) + "' operator.";
}

std::string detail(const std::string& operand, Token op) {
  return "Identical sub-expressions '" + operand + "' to the left and to the right of the '" +
         gomodel::token::String(op) + "' operator.";
}

}  // namespace

std::unique_ptr<analysis::Rule> identicalOperandsRule::NewRule() const {
  return std::make_unique<identicalOperandsRule>();
}

void identicalOperandsRule::VisitBinaryExpr(const ast::BinaryExpr& node,
                                            analysis::RuleContext& ctx) {
  if (node.Op == Token::SUB) {
    checkSubtraction(node, ctx);
  } else if (isChainOperator(node.Op)) {
    checkChain(node, ctx);
  }
}

// checkSubtraction compares the two operands of a subtraction directly:
// a - b - a is no mistake, and n - n is one even for literals. Operands
// that are produced afresh, rand.Int() - rand.Int(), are two values.
void identicalOperandsRule::checkSubtraction(const ast::BinaryExpr& node,
                                             analysis::RuleContext& ctx) {
  // The pair test first: it fails at once on differing operands, while the
  // scan for calls walks the whole left operand, which in a long chain
  // a - b - c - ... is most of the chain.
  if (!sameOperands(node.X, node.Y, ctx) || !callsAllowComparison(node.X)) return;
  std::string operand = utils::NodeToString(node.X, ctx.Fset);
  ctx.AddWarning(analysis::NewWarningAtNode(*this, *node.X, message(node.Op), kLevel)
                     .WithVerbose(detail(operand, node.Op))
                     .Build());
}

// checkChain reports the first pair of equal operands of the chain of the
// node's operator, unless something between them may change the first.
void identicalOperandsRule::checkChain(const ast::BinaryExpr& node, analysis::RuleContext& ctx) {
  std::vector<const ast::Expr*> leaves;
  collectLeaves(&node, node.Op, leaves);
  bool prefix =
      leaves.size() <= chain_.size() && std::equal(leaves.begin(), leaves.end(), chain_.begin());
  size_t count = leaves.size();
  if (!prefix) startChain(std::move(leaves));
  for (size_t i = 0; i < count; ++i) {
    const ast::Expr* first = chain_[i];
    if (first == nullptr || errors_.contains(first)) continue;
    size_t j = firstMatch(i, ctx);
    if (j >= count) continue;  // kNone, or a leaf beyond this chain
    if (!operandMayChange(*first, *chain_[j], ctx)) report(*first, *chain_[j], node, ctx);
    return;
  }
}

void identicalOperandsRule::startChain(std::vector<const ast::Expr*> leaves) {
  chain_ = std::move(leaves);
  matches_.assign(chain_.size(), kUnknown);
}

// firstMatch is the index of the first leaf after leaf i of the current
// chain that passes the pair test with it, or kNone.
size_t identicalOperandsRule::firstMatch(size_t i, const analysis::RuleContext& ctx) {
  if (matches_[i] != kUnknown) return matches_[i];
  const ast::Expr* first = chain_[i];
  matches_[i] = kNone;
  if (first == nullptr || !callsAllowComparison(first)) return kNone;
  for (size_t j = i + 1; j < chain_.size(); ++j) {
    if (bothLiterals(first, chain_[j]) || !sameOperands(first, chain_[j], ctx)) continue;
    matches_[i] = j;
    break;
  }
  return matches_[i];
}

void identicalOperandsRule::report(const ast::Expr& first, const ast::Expr& second,
                                   const ast::BinaryExpr& node, analysis::RuleContext& ctx) {
  errors_.insert(&first);
  std::string operand = utils::NodeToString(&first, ctx.Fset);
  ctx.AddWarning(analysis::NewWarningAtNodes(*this, {&second, &first}, message(node.Op), kLevel)
                     .WithVerbose(detail(operand, node.Op))
                     .Build());
}

std::unique_ptr<analysis::Rule> NewV8001Rule() { return std::make_unique<identicalOperandsRule>(); }

}  // namespace quarlo::rules
