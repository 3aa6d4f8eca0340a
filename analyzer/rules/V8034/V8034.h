// V8034: the arguments of a call that seem to be passed in the wrong order.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analyzer/analysis/rule.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/tree_search.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// swappedArgumentsRule warns at a call whose argument names read as the
// callee's parameter names exchanged (setPosition(col, row) for the
// parameters row, col), when the exchanged arguments would still fit the
// parameters' types. Warnings are kept until the whole file has been
// walked: a file with more than two reports none, since a naming habit that
// repeats is no mistake.
class swappedArgumentsRule final : public analysis::IVisitFileRule,
                                   public analysis::IVisitCallExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8034"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitFile(const gomodel::ast::File& node, analysis::RuleContext& ctx) override;
  void VisitCallExpr(const gomodel::ast::CallExpr& node, analysis::RuleContext& ctx) override;

 private:
  // hasNearbyCall reports whether decl holds another call of the same
  // callee that starts less than multiCallRange lines away from call.
  bool hasNearbyCall(const gomodel::ast::FuncDecl& decl, const gomodel::ast::CallExpr& call,
                     analysis::RuleContext& ctx);

  // lineCall is a call expression of a declaration with its start line.
  struct lineCall {
    int line;
    const gomodel::ast::CallExpr* call;
  };

  // warnings are the warnings of the current file, in the order found.
  std::vector<analysis::Warning> warnings;
  // decls finds the declaration around each call, made at the first call.
  std::optional<utils::EnclosingFuncDecls> decls;
  // callsByName holds the call expressions of one declaration by callee
  // name (GetCallName), each list sorted by line: two equal callees have the
  // same name, so the nearby-call test looks at the few calls of that name
  // within range instead of every call of the declaration.
  using callsByName = std::unordered_map<std::string_view, std::vector<lineCall>>;
  // callsByDecl holds callsByName for each declaration met so far.
  std::unordered_map<const gomodel::ast::FuncDecl*, callsByName> callsByDecl;
};

// NewV8034Rule returns a fresh instance of the V8034 rule.
std::unique_ptr<analysis::Rule> NewV8034Rule();

}  // namespace quarlo::rules
