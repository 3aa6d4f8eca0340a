// LoopFacts: the three-clause for statements of a file, with what the loop
// rules ask of each (its counters, what its post statement changes, the
// shape of its condition) and which loops enclose a node.
#pragma once

#include <unordered_map>
#include <vector>

#include "analyzer/analysis/context.h"
#include "gomodel/ast/ast.h"
#include "gomodel/token/token.h"

namespace quarlo::analysis {

// ForCondition is a loop condition that is a binary expression (not looked
// through parentheses), split into its operator and operands.
struct ForCondition {
  const gomodel::ast::BinaryExpr* Expr = nullptr;  // nullptr: the condition is absent or not binary
  gomodel::token::Token Op = gomodel::token::Token::ILLEGAL;
  const gomodel::ast::Expr* Left = nullptr;
  const gomodel::ast::Expr* Right = nullptr;

  // IsBinary reports whether the condition is a binary expression at all.
  bool IsBinary() const { return Expr != nullptr; }
  // IsConjunction reports whether the condition is Left && Right.
  bool IsConjunction() const { return Op == gomodel::token::Token::LAND; }
};

// ForLoop is one for statement with its clauses (each may be absent).
struct ForLoop {
  const gomodel::ast::ForStmt* Stmt = nullptr;
  const gomodel::ast::Stmt* Init = nullptr;
  const gomodel::ast::Expr* Cond = nullptr;
  const gomodel::ast::Stmt* Post = nullptr;
  // ControlVariables are the loop's counters as its init statement names
  // them: the operand of an increment or decrement, or every identifier on
  // the left of an assignment (of any token), in order.
  std::vector<const gomodel::ast::Ident*> ControlVariables;
  // ChangedVariables are the identifiers that the post statement increments,
  // decrements or assigns, in walk order, repeats kept.
  std::vector<const gomodel::ast::Ident*> ChangedVariables;
  ForCondition Condition;
  // Outer is the nearest for statement that encloses this one (across
  // function literals), or nullptr.
  const ForLoop* Outer = nullptr;
};

// LoopFacts holds a ForLoop for every for statement of the file of a syntax
// walk. It is computed from the context's parents table as the first request
// finds it, so a context without one (that of the SSA walk) has no loops.
class LoopFacts {
 public:
  LoopFacts() = default;
  // Records point at each other; moving keeps them in place, copying would not.
  LoopFacts(const LoopFacts&) = delete;
  LoopFacts& operator=(const LoopFacts&) = delete;
  LoopFacts(LoopFacts&&) = default;
  LoopFacts& operator=(LoopFacts&&) = default;

  // Compute finds the for statements of ctx's file in one walk of its tree.
  static LoopFacts Compute(RuleContext& ctx);

  // Loops are the file's for statements in source order (outer loops before
  // the loops they hold).
  const std::vector<ForLoop>& Loops() const { return loops_; }
  // Of returns the record of stmt, or nullptr for a statement of another file.
  const ForLoop* Of(const gomodel::ast::ForStmt& stmt) const;
  // EnclosingFors returns the for statements that enclose node, innermost
  // first; node itself is not among them. Range statements are not for
  // statements; function literals do not stop the search.
  std::vector<const ForLoop*> EnclosingFors(const gomodel::ast::Node& node) const;
  // NearestLoop returns the innermost for or range statement that encloses
  // node (not node itself), or nullptr.
  const gomodel::ast::Stmt* NearestLoop(const gomodel::ast::Node& node) const;

 private:
  // innermostFor is the record of the nearest for statement above node.
  const ForLoop* innermostFor(const gomodel::ast::Node& node) const;

  const ParentsMap* parents_ = nullptr;
  std::vector<ForLoop> loops_;
  std::unordered_map<const gomodel::ast::ForStmt*, size_t> index_;
};

// CollectControlVariables returns the counters that stmt's init statement
// names (ForLoop.ControlVariables).
std::vector<const gomodel::ast::Ident*> CollectControlVariables(const gomodel::ast::ForStmt& stmt);

// CollectChangedVariables returns, walking stmt (nullptr gives none), every
// identifier that is the operand of an increment or decrement and every
// identifier on the left of an assignment, in walk order, repeats kept.
std::vector<const gomodel::ast::Ident*> CollectChangedVariables(const gomodel::ast::Stmt* stmt);

// Comparisons returns the comparisons of a loop condition: for Left && Right
// each operand that is a binary comparison (==, !=, <, <=, >, >=), otherwise
// the condition itself when it is one; deeper operands are not looked at.
std::vector<const gomodel::ast::BinaryExpr*> Comparisons(const ForCondition& cond);

}  // namespace quarlo::analysis
