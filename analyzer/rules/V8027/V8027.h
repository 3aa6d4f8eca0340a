// V8027: a comparison in a chain of comparisons of two objects' fields
// that uses a mismatched field.
#pragma once

#include <memory>
#include <unordered_set>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// mismatchedFieldRule warns at a.z == b.y in a.x == b.x && a.y == b.y &&
// a.z == b.y: when every comparison of a chain pairs the same two owners
// field by field, the one pairing a field with another field of the same
// type is most likely a copy-and-paste slip.
class mismatchedFieldRule final : public analysis::IVisitBinaryExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8027"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitBinaryExpr(const gomodel::ast::BinaryExpr& node, analysis::RuleContext& ctx) override;

 private:
  // alreadySeen holds the comparisons reported in this file: every inner
  // expression of a chain is visited too and may find the same one.
  std::unordered_set<const gomodel::ast::BinaryExpr*> alreadySeen;
};

// NewV8027Rule returns the prototype of V8027.
std::unique_ptr<analysis::Rule> NewV8027Rule();

}  // namespace quarlo::rules
