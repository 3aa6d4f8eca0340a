// V8001: the same operand on both sides of a binary operator.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// identicalOperandsRule warns when two operands of one operator, or of one
// chain of the same operator (a && b && a), are the same expression or
// mirrored comparisons (a < b || b > a).
class identicalOperandsRule final : public analysis::IVisitBinaryExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8001"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitBinaryExpr(const gomodel::ast::BinaryExpr& node, analysis::RuleContext& ctx) override;

 private:
  void checkSubtraction(const gomodel::ast::BinaryExpr& node, analysis::RuleContext& ctx);
  void checkChain(const gomodel::ast::BinaryExpr& node, analysis::RuleContext& ctx);
  void report(const gomodel::ast::Expr& first, const gomodel::ast::Expr& second,
              const gomodel::ast::BinaryExpr& node, analysis::RuleContext& ctx);
  void startChain(std::vector<const gomodel::ast::Expr*> leaves);
  size_t firstMatch(size_t i, const analysis::RuleContext& ctx);

  // The walk visits a chain's top first and then each shorter chain on its
  // left, whose leaves are a prefix of the top's. The pair tests are made
  // once per top: chain_ holds its leaves and matches_[i] the index of the
  // first leaf after leaf i that equals it (kUnknown until asked, kNone
  // for none), so that a long chain costs its pairs once, not once per
  // inner chain.
  static constexpr size_t kUnknown = static_cast<size_t>(-1);
  static constexpr size_t kNone = static_cast<size_t>(-2);
  std::vector<const gomodel::ast::Expr*> chain_;
  std::vector<size_t> matches_;

  // errors holds the leaves already reported in this file, so that the
  // inner expressions of a reported chain do not report them again.
  std::unordered_set<const gomodel::ast::Expr*> errors_;
};

// NewV8001Rule returns the prototype of V8001.
std::unique_ptr<analysis::Rule> NewV8001Rule();

}  // namespace quarlo::rules
