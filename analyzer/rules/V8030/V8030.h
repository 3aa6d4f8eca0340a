// V8030: an inner loop whose init statement sets the outer loop's counter
// again, while its body indexes with some other variable that may have
// been meant as its counter.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

// outerCounterInInnerInitRule warns at a for statement directly nested in
// another whose init statement assigns the outer loop's counter, unless
// the code after it leaves the outer loop.
class outerCounterInInnerInitRule final : public analysis::IVisitForStmtRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8030"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitForStmt(const gomodel::ast::ForStmt& node, analysis::RuleContext& ctx) override;

 private:
  // v8030ForInfo is a for statement with its counter: the one identifier
  // that an assigning init statement names, when the loop has all three
  // clauses; none otherwise.
  struct v8030ForInfo {
    const gomodel::ast::ForStmt* node = nullptr;
    std::vector<const gomodel::ast::Ident*> controlVariables;
  };

  void examine(const v8030ForInfo& current, analysis::RuleContext& ctx);

  // activeFors are the for statements that enclose the node being walked,
  // innermost last.
  std::vector<v8030ForInfo> activeFors;
  // reported holds the inner init identifiers already reported in this file.
  std::unordered_set<const gomodel::ast::Ident*> reported;
};

// NewV8030Rule returns the prototype of V8030.
std::unique_ptr<analysis::Rule> NewV8030Rule();

}  // namespace quarlo::rules
