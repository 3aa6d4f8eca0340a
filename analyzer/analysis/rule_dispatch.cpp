/*
 * Builds, for each node kind, the list of rule visits that a walk calls for that kind. Each entry
 * of kVisitorKinds pairs a NodeKind with a bindVisit instantiation that tries to cast a Rule to
 * that kind's visitor interface. A rule without the interface yields an empty BoundVisit whose
 * call is null. The RuleDispatch constructor passes every rule through every entry and keeps only
 * the non-null visits. VisitedKinds passes one rule through the same table to report which kinds
 * it offers.
 */
#include "analyzer/analysis/rule_dispatch.h"

namespace quarlo::analysis {
namespace {

namespace ast = gomodel::ast;
using ast::NodeKind;

// bindVisit offers rule's visit operation for one kind, or a visit without a
// call when the rule does not implement that kind's interface.
template <typename Visitor, typename NodeT, void (Visitor::*Visit)(const NodeT&, RuleContext&)>
BoundVisit bindVisit(Rule& rule) {
  // dynamic_cast is needed, not static_cast, because the visitor interfaces derive virtually from
  // Rule; it also gives null when the rule lacks this interface.
  auto* visitor = dynamic_cast<Visitor*>(&rule);
  if (visitor == nullptr) return {};
  // The captureless lambda converts to a plain function pointer. It recovers the visitor type from
  // the void pointer and the concrete node type from the base Node, relying on the dispatch to
  // hand it only nodes of the kind it was bound for.
  return {&rule, visitor, [](void* target, const ast::Node& node, RuleContext& ctx) {
            (static_cast<Visitor*>(target)->*Visit)(static_cast<const NodeT&>(node), ctx);
          }};
}

// visitorKind pairs a node kind with the bindVisit instantiation that binds a rule for it.
struct visitorKind {
  NodeKind kind;
  BoundVisit (*bind)(Rule& rule);
};

// kVisitorKinds lists the 22 syntax visitor kinds; every other node kind is
// walked through without a visit.
constexpr visitorKind kVisitorKinds[] = {
    {NodeKind::AssignStmt,
     &bindVisit<IVisitAssignStmtRule, ast::AssignStmt, &IVisitAssignStmtRule::VisitAssignStmt>},
    {NodeKind::BasicLit,
     &bindVisit<IVisitBasicLitRule, ast::BasicLit, &IVisitBasicLitRule::VisitBasicLit>},
    {NodeKind::BinaryExpr,
     &bindVisit<IVisitBinaryExprRule, ast::BinaryExpr, &IVisitBinaryExprRule::VisitBinaryExpr>},
    {NodeKind::BlockStmt,
     &bindVisit<IVisitBlockStmtRule, ast::BlockStmt, &IVisitBlockStmtRule::VisitBlockStmt>},
    {NodeKind::CallExpr,
     &bindVisit<IVisitCallExprRule, ast::CallExpr, &IVisitCallExprRule::VisitCallExpr>},
    {NodeKind::CaseClause,
     &bindVisit<IVisitCaseClauseRule, ast::CaseClause, &IVisitCaseClauseRule::VisitCaseClause>},
    {NodeKind::CompositeLit, &bindVisit<IVisitCompositeLitRule, ast::CompositeLit,
                                        &IVisitCompositeLitRule::VisitCompositeLit>},
    {NodeKind::DeferStmt,
     &bindVisit<IVisitDeferStmtRule, ast::DeferStmt, &IVisitDeferStmtRule::VisitDeferStmt>},
    {NodeKind::ExprStmt,
     &bindVisit<IVisitExprStmtRule, ast::ExprStmt, &IVisitExprStmtRule::VisitExprStmt>},
    {NodeKind::Field, &bindVisit<IVisitFieldRule, ast::Field, &IVisitFieldRule::VisitField>},
    {NodeKind::File, &bindVisit<IVisitFileRule, ast::File, &IVisitFileRule::VisitFile>},
    {NodeKind::ForStmt,
     &bindVisit<IVisitForStmtRule, ast::ForStmt, &IVisitForStmtRule::VisitForStmt>},
    {NodeKind::FuncDecl,
     &bindVisit<IVisitFuncDeclRule, ast::FuncDecl, &IVisitFuncDeclRule::VisitFuncDecl>},
    {NodeKind::Ident, &bindVisit<IVisitIdent, ast::Ident, &IVisitIdent::VisitIdent>},
    {NodeKind::IfStmt, &bindVisit<IVisitIfStmtRule, ast::IfStmt, &IVisitIfStmtRule::VisitIfStmt>},
    {NodeKind::IndexExpr,
     &bindVisit<IVisitIndexExprRule, ast::IndexExpr, &IVisitIndexExprRule::VisitIndexExpr>},
    {NodeKind::RangeStmt,
     &bindVisit<IVisitRangeStmtRule, ast::RangeStmt, &IVisitRangeStmtRule::VisitRangeStmt>},
    {NodeKind::SliceExpr,
     &bindVisit<IVisitSliceExprRule, ast::SliceExpr, &IVisitSliceExprRule::VisitSliceExpr>},
    {NodeKind::SwitchStmt,
     &bindVisit<IVisitSwitchStmtRule, ast::SwitchStmt, &IVisitSwitchStmtRule::VisitSwitchStmt>},
    {NodeKind::TypeAssertExpr, &bindVisit<IVisitTypeAssertExprRule, ast::TypeAssertExpr,
                                          &IVisitTypeAssertExprRule::VisitTypeAssertExpr>},
    {NodeKind::TypeSwitchStmt, &bindVisit<IVisitTypeSwitchStmtRule, ast::TypeSwitchStmt,
                                          &IVisitTypeSwitchStmtRule::VisitTypeSwitchStmt>},
    {NodeKind::UnaryExpr,
     &bindVisit<IVisitUnaryExprRule, ast::UnaryExpr, &IVisitUnaryExprRule::VisitUnaryExpr>},
};

}  // namespace

// The outer loop runs over rules in list order, so each byKind_ vector lists rules in that order.
// A rule offering two kinds, such as if and for, lands in both vectors.
RuleDispatch::RuleDispatch(const std::vector<std::unique_ptr<Rule>>& rules) {
  for (const std::unique_ptr<Rule>& rule : rules) {
    for (const visitorKind& kind : kVisitorKinds) {
      BoundVisit visit = kind.bind(*rule);
      // A rule that does not implement this kind's interface adds nothing for the kind.
      if (visit.call == nullptr) continue;
      // byKind_ is indexed by the kind's numeric value; kinds outside the table keep an empty
      // vector.
      byKind_[static_cast<size_t>(kind.kind)].push_back(visit);
      // empty_ turns false only on the first bound visit, so rules that implement no visitor
      // interface leave the dispatch empty.
      empty_ = false;
    }
  }
}

// Each table entry is bound only to test for a non-null call, so the result follows table order.
// For example, ForStmt comes before IfStmt for a rule offering both.
std::vector<NodeKind> VisitedKinds(Rule& rule) {
  std::vector<NodeKind> kinds;
  for (const visitorKind& kind : kVisitorKinds) {
    if (kind.bind(rule).call != nullptr) kinds.push_back(kind.kind);
  }
  return kinds;
}

}  // namespace quarlo::analysis
