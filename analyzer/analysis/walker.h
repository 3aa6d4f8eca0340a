// The syntax walk of one file: every node to the rules that visit its kind,
// after-node-visit callbacks when the walk leaves their node, and the capture
// of a failing rule as a fail record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analyzer/analysis/analysis_results.h"
#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "analyzer/analysis/rule_dispatch.h"
#include "analyzer/analysis/source_file.h"
#include "gomodel/ast/ast.h"
#include "gomodel/token/position.h"

namespace quarlo::analysis {

// BuildParentsMap maps every node under root to its immediate parent.
ParentsMap BuildParentsMap(const gomodel::ast::Node& root);

// GoRulesWalker visits the nodes of one file for the rules of its dispatch.
// For each node: the due after-node-visit callbacks, then the rules that
// visit the node's kind in registry order, then the node's children. A
// failure there is thrown on as an AnalyzerRuleError naming the node.
class GoRulesWalker : public gomodel::ast::Visitor {
 public:
  GoRulesWalker(const RuleDispatch& rules, RuleContext& ctx) : rules_(rules), ctx_(ctx) {}

  Visitor* Visit(const gomodel::ast::Node* node) override;

 private:
  void visitNode(const gomodel::ast::Node& node);
  [[noreturn]] void fail(const gomodel::ast::Node& node, const std::string& failure);

  const RuleDispatch& rules_;
  RuleContext& ctx_;
  const BoundVisit* running_ = nullptr;  // the visit under way, for the trace
};

// RunRules runs the syntax walk of the file root, read from fileName, with
// rules (fresh instances, in registry order). source, when not nullptr, is
// the file as the caller has read it already. An unreadable file gives a
// V081 record and a PartialAnalysisError; a failing rule gives the warnings
// raised before it, a V082 record at the failing line and an
// AnalyzerPanicError.
FileResult RunRules(const gomodel::ast::File& root, const gomodel::token::FileSet& fset,
                    const gomodel::types::Info* typesInfo, const std::string& fileName,
                    const std::vector<std::unique_ptr<Rule>>& rules,
                    const precompute::Info* precomputed, const SourceFile* source = nullptr);

}  // namespace quarlo::analysis
