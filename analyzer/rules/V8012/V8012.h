// V8012: a function that returns the same constant values on every path.
#pragma once

#include <memory>
#include <string_view>

#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// sameReturnValueRule warns at a function declaration whose return
// statements all give the same constants: the result tells the caller
// nothing, which usually means that a branch returns the wrong value. A
// function that calls anything, sends or receives, or may see a
// package-level variable or its receiver change is left alone, since its
// behaviour may lie outside its returns.
class sameReturnValueRule final : public analysis::IVisitFuncDeclRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8012"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitFuncDecl(const gomodel::ast::FuncDecl& node, analysis::RuleContext& ctx) override;
};

// NewV8012Rule returns a fresh instance of the V8012 rule.
std::unique_ptr<analysis::Rule> NewV8012Rule();

}  // namespace quarlo::rules
