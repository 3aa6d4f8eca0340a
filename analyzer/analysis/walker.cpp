/*
 * Runs the syntax rules over one file's tree. RunRules opens the file context, builds the dispatch
 * and calls walkFile, which maps every node's parent, walks the tree with GoRulesWalker and then
 * fires the callbacks still pending. GoRulesWalker fires the callbacks that are due before each
 * node's rules, and turns any exception into an AnalyzerRuleError carrying the line and a trace.
 * RunRules turns that error, or an exception from the end-of-walk callbacks, into the V082 result
 * through ReportCriticalFailure.
 */
#include "analyzer/analysis/walker.h"

#include <exception>
#include <utility>

#include "analyzer/analysis/failure_capture.h"
#include "gomodel/ast/schema.h"

namespace quarlo::analysis {
namespace {

namespace ast = gomodel::ast;

std::string positionText(const RuleContext& ctx, gomodel::token::Pos pos) {
  return ctx.Fset->Position(pos).String();
}

constexpr const char* kEndOfWalk = "an after-node-visit callback run at the end of the walk";

void walkFile(const ast::File& root, const RuleDispatch& dispatch, RuleContext& ctx) {
  if (dispatch.Empty()) return;  // no rule visits a node, so none can register a callback
  // The parents map is built before any rule runs, so visits can look up enclosing nodes.
  ctx.Parents = BuildParentsMap(root);
  GoRulesWalker walker(dispatch, ctx);
  ast::Walk(&walker, &root);
  ctx.PendingCallbacks().FireAll(ctx);
}

}  // namespace

ParentsMap BuildParentsMap(const ast::Node& root) {
  ParentsMap parents;
  std::vector<const ast::Node*> open;
  // Inspect reports leaving a node with nullptr, so open always holds the chain of ancestors of
  // the current node. The root is pushed first and never gets a parent entry.
  ast::Inspect(&root, [&](const ast::Node* node) {
    if (node == nullptr) {
      open.pop_back();
      return true;
    }
    if (!open.empty()) parents.emplace(node, open.back());
    open.push_back(node);
    return true;
  });
  return parents;
}

ast::Visitor* GoRulesWalker::Visit(const ast::Node* node) {
  if (node == nullptr) return nullptr;
  try {
    visitNode(*node);
  } catch (const std::exception& e) {
    fail(*node, e.what());
  } catch (...) {
    fail(*node, "unknown failure");
  }
  return this;
}

void GoRulesWalker::visitNode(const ast::Node& node) {
  // running_ stays null while due callbacks fire, so a failure there is traced as a callback
  // rather than as a rule's visit.
  running_ = nullptr;
  ctx_.PendingCallbacks().FireDue(node, ctx_);
  for (const BoundVisit& visit : rules_.VisitsOf(node.kind())) {
    running_ = &visit;
    visit(node, ctx_);
  }
  running_ = nullptr;
}

void GoRulesWalker::fail(const ast::Node& node, const std::string& failure) {
  gomodel::token::Position at = ctx_.Fset->Position(node.Pos());
  uint64_t line = at.Line > 0 ? static_cast<uint64_t>(at.Line) : 0;
  std::string message =
      "Analysis failed for '" + ctx_.FileName + "' (" + std::to_string(line) + "): " + failure;
  std::string kind(ast::KindName(node.kind()));
  std::string trace = running_ != nullptr ? std::string(running_->rule->Name()) + ".Visit" + kind +
                                                " at " + positionText(ctx_, node.Pos())
                                          : "an after-node-visit callback run on reaching the " +
                                                kind + " at " + positionText(ctx_, node.Pos());
  // This is thrown from inside Visit's catch handlers, so it leaves the walk instead of being
  // caught again by the same try.
  throw AnalyzerRuleError(&node, std::move(message), line, std::move(trace));
}

FileResult RunRules(const ast::File& root, const gomodel::token::FileSet& fset,
                    const gomodel::types::Info* typesInfo, const std::string& fileName,
                    const std::vector<std::unique_ptr<Rule>>& rules,
                    const precompute::Info* precomputed, const SourceFile* source) {
  RuleContext ctx;
  FileResult unreadable;
  // On failure, unreadable already holds the V081 record and the PartialAnalysisError, and no rule
  // has run.
  if (!OpenFileContext(fset, typesInfo, fileName, precomputed, source, ctx, unreadable)) {
    return unreadable;
  }
  RuleDispatch dispatch(rules);
  try {
    walkFile(root, dispatch, ctx);
  } catch (const AnalyzerRuleError& failure) {
    return ReportCriticalFailure(ctx, failure);
  } catch (const std::exception& e) {
    return ReportCriticalFailure(ctx, FailureOutsideAnyVisit(e.what(), kEndOfWalk));
  } catch (...) {
    return ReportCriticalFailure(ctx, FailureOutsideAnyVisit("unknown failure", kEndOfWalk));
  }
  // On success, the result is the warnings the rules added, with no error.
  return {std::move(ctx.MutableDiagnostics()), nullptr};
}

}  // namespace quarlo::analysis
