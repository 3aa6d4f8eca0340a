// The rule interface and the syntax visitor kinds through which a rule asks to
// see nodes of a kind.
//
// A rule reports a failure by throwing: RuleFailure (see FailRule) or any
// other std::exception from a helper it calls. The syntax walk catches it at
// the node being visited, abandons the rest of the file's walk and turns it
// into an AnalyzerRuleError value and a fail record. No exception leaves the
// walk: callers of RunRules only ever see error values.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "gomodel/ast/ast.h"

namespace quarlo::analysis {

class RuleContext;

// Rule is one diagnostic rule. A rule takes part in a node kind by also
// implementing that kind's visitor interface below.
class Rule {
 public:
  virtual ~Rule() = default;

  // GetGroup returns "GA" for the general-analysis rules, "OWASP" for security ones.
  virtual std::string_view GetGroup() const = 0;
  // Name returns the rule code, e.g. "V8001".
  virtual std::string_view Name() const = 0;
  // NewRule returns an instance of the same rule in its initial state, with
  // no per-file state carried over.
  virtual std::unique_ptr<Rule> NewRule() const = 0;
};

// RuleFailure is what a rule or a shared helper throws when it cannot go on
// with the current file.
class RuleFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// FailRule throws a RuleFailure with message.
[[noreturn]] void FailRule(const std::string& message);

// The visitor kinds. Each extends Rule by exactly one visit operation; the
// walker hands a node of the kind to every rule that implements it.

class IVisitAssignStmtRule : public virtual Rule {
 public:
  virtual void VisitAssignStmt(const gomodel::ast::AssignStmt& node, RuleContext& ctx) = 0;
};
class IVisitBasicLitRule : public virtual Rule {
 public:
  virtual void VisitBasicLit(const gomodel::ast::BasicLit& node, RuleContext& ctx) = 0;
};
class IVisitBinaryExprRule : public virtual Rule {
 public:
  virtual void VisitBinaryExpr(const gomodel::ast::BinaryExpr& node, RuleContext& ctx) = 0;
};
class IVisitBlockStmtRule : public virtual Rule {
 public:
  virtual void VisitBlockStmt(const gomodel::ast::BlockStmt& node, RuleContext& ctx) = 0;
};
class IVisitCallExprRule : public virtual Rule {
 public:
  virtual void VisitCallExpr(const gomodel::ast::CallExpr& node, RuleContext& ctx) = 0;
};
class IVisitCaseClauseRule : public virtual Rule {
 public:
  virtual void VisitCaseClause(const gomodel::ast::CaseClause& node, RuleContext& ctx) = 0;
};
class IVisitCompositeLitRule : public virtual Rule {
 public:
  virtual void VisitCompositeLit(const gomodel::ast::CompositeLit& node, RuleContext& ctx) = 0;
};
class IVisitDeferStmtRule : public virtual Rule {
 public:
  virtual void VisitDeferStmt(const gomodel::ast::DeferStmt& node, RuleContext& ctx) = 0;
};
class IVisitExprStmtRule : public virtual Rule {
 public:
  virtual void VisitExprStmt(const gomodel::ast::ExprStmt& node, RuleContext& ctx) = 0;
};
class IVisitFieldRule : public virtual Rule {
 public:
  virtual void VisitField(const gomodel::ast::Field& node, RuleContext& ctx) = 0;
};
class IVisitFileRule : public virtual Rule {
 public:
  virtual void VisitFile(const gomodel::ast::File& node, RuleContext& ctx) = 0;
};
class IVisitForStmtRule : public virtual Rule {
 public:
  virtual void VisitForStmt(const gomodel::ast::ForStmt& node, RuleContext& ctx) = 0;
};
class IVisitFuncDeclRule : public virtual Rule {
 public:
  virtual void VisitFuncDecl(const gomodel::ast::FuncDecl& node, RuleContext& ctx) = 0;
};
class IVisitIdent : public virtual Rule {
 public:
  virtual void VisitIdent(const gomodel::ast::Ident& node, RuleContext& ctx) = 0;
};
class IVisitIfStmtRule : public virtual Rule {
 public:
  virtual void VisitIfStmt(const gomodel::ast::IfStmt& node, RuleContext& ctx) = 0;
};
class IVisitIndexExprRule : public virtual Rule {
 public:
  virtual void VisitIndexExpr(const gomodel::ast::IndexExpr& node, RuleContext& ctx) = 0;
};
class IVisitRangeStmtRule : public virtual Rule {
 public:
  virtual void VisitRangeStmt(const gomodel::ast::RangeStmt& node, RuleContext& ctx) = 0;
};
class IVisitSliceExprRule : public virtual Rule {
 public:
  virtual void VisitSliceExpr(const gomodel::ast::SliceExpr& node, RuleContext& ctx) = 0;
};
class IVisitSwitchStmtRule : public virtual Rule {
 public:
  virtual void VisitSwitchStmt(const gomodel::ast::SwitchStmt& node, RuleContext& ctx) = 0;
};
class IVisitTypeAssertExprRule : public virtual Rule {
 public:
  virtual void VisitTypeAssertExpr(const gomodel::ast::TypeAssertExpr& node, RuleContext& ctx) = 0;
};
class IVisitTypeSwitchStmtRule : public virtual Rule {
 public:
  virtual void VisitTypeSwitchStmt(const gomodel::ast::TypeSwitchStmt& node, RuleContext& ctx) = 0;
};
class IVisitUnaryExprRule : public virtual Rule {
 public:
  virtual void VisitUnaryExpr(const gomodel::ast::UnaryExpr& node, RuleContext& ctx) = 0;
};

}  // namespace quarlo::analysis
