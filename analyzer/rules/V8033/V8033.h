// V8033: similar code fragments of which one holds an identifier that was
// copied from another and left unchanged.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/rule.h"
#include "analyzer/rules/V8033/simplified_ast.h"
#include "gomodel/arena/arena.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {

class typoAnalysis;

// warningInfo is one finding: identifiers of a deviating statement that
// stand where the reference statement has another identifier.
struct warningInfo {
  std::vector<const gomodel::ast::Ident*> TargetVars;      // in source order
  std::vector<const gomodel::ast::Expr*> AnotherStmtVars;  // one per target occurrence
  const gomodel::ast::Ident* CorrectVar = nullptr;  // first occurrence in the deviating statement
  int CorrectVarCount = 0;
  const gomodel::ast::Stmt* StmtWithTargetVars = nullptr;
  const gomodel::ast::Stmt* EtalonStmt = nullptr;
  int EtalonStmtsCount = 0;
};

// similarFragmentsTypoRule groups the alike statements of each function,
// splits each group into the variant most statements follow and a deviating
// one, and reports, once the file is walked, an identifier of a deviating
// statement that looks copied from the reference statement.
class similarFragmentsTypoRule final : public analysis::IVisitFileRule,
                                       public analysis::IVisitFuncDeclRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8033"; }
  std::unique_ptr<analysis::Rule> NewRule() const override;
  void VisitFile(const gomodel::ast::File& node, analysis::RuleContext& ctx) override;
  void VisitFuncDecl(const gomodel::ast::FuncDecl& node, analysis::RuleContext& ctx) override;

  // getBaseSimplifiedAstOfNode returns the base form of n.
  const typos::simpleAstNode* getBaseSimplifiedAstOfNode(const gomodel::ast::Node* n);
  // toAbstractSimplifiedAstOfNode returns the abstract form of a base form.
  const typos::abstractSimpleAstNode* toAbstractSimplifiedAstOfNode(
      const typos::simpleAstNode* base, const analysis::RuleContext& ctx);
  // toConcreteSimplifiedAstOfNode returns the concrete form of a base form.
  const typos::concreteSimpleAstNode* toConcreteSimplifiedAstOfNode(
      const typos::simpleAstNode* base);
  // jsonOf returns the text of a form, cached.
  const std::string& jsonOf(const typos::simpleAstNode* form);
  // abstractTextOf returns the text of the abstract form of a statement.
  const std::string& abstractTextOf(const gomodel::ast::Node* stmt,
                                    const analysis::RuleContext& ctx);

  // clearFunctionState empties the groups and caches of one function.
  void clearFunctionState();

 private:
  // The keys view texts held by jsonAstCashe or runTexts_, so that a long
  // text is stored once.
  std::map<int, std::map<std::string_view, std::vector<const gomodel::ast::Stmt*>>>
      simplifiedJsonAstsOfStmts;
  std::unordered_map<const gomodel::ast::Node*, const typos::simpleAstNode*> baseSimplifiedAstCashe;
  std::unordered_map<const typos::simpleAstNode*, const typos::abstractSimpleAstNode*>
      abstractSimplifiedAstCashe;
  std::unordered_map<const typos::simpleAstNode*, std::string> jsonAstCashe;
  bool ruleIsEnable = false;
  std::vector<warningInfo> results;

  // The nodes of every form of the current function, and the synthetic
  // blocks that stand for runs of statements.
  std::deque<typos::simpleAstNode> formNodes_;
  std::deque<std::string> runTexts_;  // the keys of the runs of statements
  gomodel::arena::Arena syntheticBlocks_;

  // reportResults raises the findings of the file that survive the
  // per-file filter.
  void reportResults(analysis::RuleContext& ctx);

  friend class typoAnalysis;
};

// NewV8033Rule returns the prototype of V8033.
std::unique_ptr<analysis::Rule> NewV8033Rule();

}  // namespace quarlo::rules
