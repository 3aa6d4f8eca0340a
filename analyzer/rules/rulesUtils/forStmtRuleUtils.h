// The counters of for statements as the rules about nested loops see them,
// read from the file's loop facts, and the identifier questions those rules
// ask of them.
#pragma once

#include <vector>

#include "analyzer/analysis/context.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules::rulesUtils {

// ForInfo is a for statement with the identifiers a rule tracks for it.
struct ForInfo {
  const gomodel::ast::ForStmt* Node = nullptr;
  // ControlVariables are the loop's counters; each rule says how it fills them.
  std::vector<const gomodel::ast::Ident*> ControlVariables;
  // ChangedVariables are the identifiers that the loop's post statement changes.
  std::vector<const gomodel::ast::Ident*> ChangedVariables;
};

// CollectControlVariables returns the counters that forStmt's init statement
// names: the operand of an increment or decrement, or every identifier on
// the left of an assignment of any token, in order; none otherwise. A loop
// of ctx's file is answered from the loop facts.
std::vector<const gomodel::ast::Ident*> CollectControlVariables(
    const gomodel::ast::ForStmt& forStmt, analysis::RuleContext& ctx);

// CollectChangedVariables returns, walking stmt (nullptr gives none), every
// identifier that is the operand of an increment or decrement and every
// identifier on the left of an assignment of any token, in walk order,
// repeats kept. The post statement of a loop of ctx's file is answered from
// the loop facts.
std::vector<const gomodel::ast::Ident*> CollectChangedVariables(const gomodel::ast::Stmt* stmt,
                                                                analysis::RuleContext& ctx);

// ContainsIdent reports whether an element of list and target name objects
// of the same name and identical type (NodesEqual).
bool ContainsIdent(const std::vector<const gomodel::ast::Ident*>& list,
                   const gomodel::ast::Ident& target, const analysis::RuleContext& ctx);

// ContainsIdentConsiderSemantic reports whether an element of list denotes
// the very object that target denotes (NodesEqualConsiderSameObject).
bool ContainsIdentConsiderSemantic(const std::vector<const gomodel::ast::Ident*>& list,
                                   const gomodel::ast::Ident& target,
                                   const analysis::RuleContext& ctx);

// InitUsesParentCounter reports whether some identifier anywhere in
// forStmt's init statement denotes the object of one of parentCounters;
// false when the loop has no init statement.
bool InitUsesParentCounter(const gomodel::ast::ForStmt& forStmt,
                           const std::vector<const gomodel::ast::Ident*>& parentCounters,
                           const analysis::RuleContext& ctx);

}  // namespace quarlo::rules::rulesUtils
