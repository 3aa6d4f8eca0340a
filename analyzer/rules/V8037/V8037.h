// V8037: the same argument passed twice where two different ones seem to be
// meant.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "analyzer/analysis/rule.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/tree_search.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// repeatedArgumentRule warns at a call that passes one argument twice: where
// the naming pattern of the other arguments and parameters proposes a
// different name that is visible at the call (rect(x.left, x.top, x.left,
// x.bottom) with an x.right at hand), or at the indexes of a standard
// function whose arguments must differ (strings.Contains(s, s)). Warnings
// are kept until the whole file has been walked: a file with more than two
// reports none. Test code, which repeats arguments on purpose, is left out.
class repeatedArgumentRule final : public analysis::IVisitFileRule,
                                   public analysis::IVisitCallExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8037"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitFile(const gomodel::ast::File& node, analysis::RuleContext& ctx) override;
  void VisitCallExpr(const gomodel::ast::CallExpr& node, analysis::RuleContext& ctx) override;

 private:
  // checkNamePattern warns when the argument names repeat one another where
  // the parameter names ask for another visible name; it reports whether it
  // raised a warning.
  bool checkNamePattern(const gomodel::ast::CallExpr& call, analysis::RuleContext& ctx);
  // checkTable warns when a function of annotatedFuncsWithUniqueArgs gets
  // the same argument at two of its indexes.
  void checkTable(const gomodel::ast::CallExpr& call, analysis::RuleContext& ctx);

  // warnings are the warnings of the current file, in the order found.
  std::vector<analysis::Warning> warnings;
  // decls finds the declaration around each call, made at the first call.
  std::optional<utils::EnclosingFuncDecls> decls;
};

// NewV8037Rule returns a fresh instance of the V8037 rule.
std::unique_ptr<analysis::Rule> NewV8037Rule();

}  // namespace quarlo::rules
