#include "analyzer/rules/V8009/V8009.h"

#include <string>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/node_positions.h"
#include "analyzer/utils/nodes_equal.h"
#include "analyzer/utils/tree_search.h"
#include "gomodel/ast/ast.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
using gomodel::token::Token;

constexpr std::string_view kMessage = "Two or more case branches perform the same actions.";

// With more copies than this the repetition reads as a table written on
// purpose rather than as a clause pasted and not edited.
constexpr size_t kMaxCopies = 3;

// duplicateGroup is a clause and the later clauses that repeat it, as
// indices into the switch's clauses, in source order.
struct duplicateGroup {
  size_t first = 0;
  std::vector<size_t> copies;
};

// switchView is what comparing the clauses of one switch needs: the clauses
// in order, the comment text inside each and the type information.
struct switchView {
  std::vector<const ast::CaseClause*> clauses;
  std::vector<std::string> comments;  // one per clause
  const gomodel::types::Info* info = nullptr;
};

bool isDefault(const ast::CaseClause& clause) { return clause.List.IsNil(); }

bool isBranch(const ast::Stmt* stmt, Token tok) {
  const auto* branch = ast::As<ast::BranchStmt>(stmt);
  return branch != nullptr && branch->Tok == tok;
}

bool endsWithFallthrough(const ast::CaseClause& clause) {
  return !clause.Body.empty() && isBranch(clause.Body.back(), Token::FALLTHROUGH);
}

// hasFallthrough looks at the clause's own statements only: a fallthrough
// inside a nested switch does not leave this clause.
bool hasFallthrough(const ast::CaseClause& clause) {
  for (const ast::Stmt* stmt : clause.Body) {
    if (isBranch(stmt, Token::FALLTHROUGH)) return true;
  }
  return false;
}

bool isTrueFalseOrNil(const ast::Expr* expr) {
  const auto* ident = ast::As<ast::Ident>(expr);
  return ident != nullptr &&
         (ident->Name == "true" || ident->Name == "false" || ident->Name == "nil");
}

// isShortExit reports whether the clause only leaves: such one-statement
// exits are repeated across clauses as a matter of course.
bool isShortExit(const ast::CaseClause& clause) {
  if (clause.Body.size() != 1) return false;
  const ast::Stmt* stmt = clause.Body.front();
  if (const auto* ret = ast::As<ast::ReturnStmt>(stmt)) {
    return ret->Results.empty() || (ret->Results.size() == 1 && isTrueFalseOrNil(ret->Results[0]));
  }
  return isBranch(stmt, Token::CONTINUE) || isBranch(stmt, Token::BREAK);
}

std::string commentsInside(const ast::File* file, const ast::CaseClause& clause) {
  if (file == nullptr) return "";
  return utils::GetCommentsBetween(file->Comments, clause.Case, clause.End());
}

switchView viewOf(const ast::SwitchStmt& node, const analysis::RuleContext& ctx) {
  switchView view;
  view.info = ctx.TypesInfo;
  if (node.Body == nullptr) return view;
  const ast::File* file = utils::UpTo<ast::File>(ctx.Parents, &node);
  for (const ast::Stmt* stmt : node.Body->List) {
    const auto* clause = ast::As<ast::CaseClause>(stmt);
    if (clause == nullptr) continue;
    view.clauses.push_back(clause);
    view.comments.push_back(commentsInside(file, *clause));
  }
  return view;
}

// fallsInto reports whether control may enter clause k from the one before it.
bool fallsInto(const switchView& view, size_t k) {
  return k > 0 && endsWithFallthrough(*view.clauses[k - 1]);
}

// excluded tells the pairs that are never taken for duplicates, however
// alike their statements are.
bool excluded(const switchView& view, size_t i, size_t j) {
  const ast::CaseClause& a = *view.clauses[i];
  const ast::CaseClause& b = *view.clauses[j];
  if (j != i + 1 && (fallsInto(view, i) || fallsInto(view, j))) return true;
  if (!a.Body.empty() && !b.Body.empty() && view.comments[i] != view.comments[j]) return true;
  return isDefault(a) || isDefault(b) || isShortExit(a);
}

bool sameStatements(const switchView& view, size_t i, size_t j) {
  const ast::CaseClause& a = *view.clauses[i];
  const ast::CaseClause& b = *view.clauses[j];
  if (a.Body.empty() || a.Body.size() != b.Body.size() || hasFallthrough(a)) return false;
  for (size_t k = 0; k < a.Body.size(); ++k) {
    // Two absent statements are equal trees but no code that could repeat.
    if (a.Body[k] == nullptr || !utils::NodesEqual(a.Body[k], b.Body[k], view.info)) return false;
  }
  return true;
}

// findDuplicates groups the later copies under the first clause they
// repeat; a clause found as a copy does not open a group of its own.
std::vector<duplicateGroup> findDuplicates(const switchView& view) {
  std::vector<duplicateGroup> groups;
  std::vector<bool> isCopy(view.clauses.size(), false);
  for (size_t i = 0; i < view.clauses.size(); ++i) {
    if (isCopy[i]) continue;
    duplicateGroup group{i, {}};
    for (size_t j = i + 1; j < view.clauses.size(); ++j) {
      if (excluded(view, i, j) || !sameStatements(view, i, j)) continue;
      group.copies.push_back(j);
      isCopy[j] = true;
    }
    if (!group.copies.empty()) groups.push_back(std::move(group));
  }
  return groups;
}

size_t countNonDefault(const switchView& view) {
  size_t count = 0;
  for (const ast::CaseClause* clause : view.clauses) {
    if (!isDefault(*clause)) ++count;
  }
  return count;
}

// worthReporting leaves out the switches whose clauses all do the same, so
// that only the default differs, and those with many copies.
bool worthReporting(const duplicateGroup& group, const switchView& view) {
  return group.copies.size() <= kMaxCopies && group.copies.size() + 1 != countNonDefault(view);
}

int levelOf(const duplicateGroup& group, const switchView& view,
            const gomodel::token::FileSet* fset) {
  if (group.copies.size() >= 2) return 3;
  const ast::CaseClause& first = *view.clauses[group.first];
  if (first.Body.size() != 1) return 2;
  const ast::Stmt* stmt = first.Body.front();
  return utils::GetLineNumber(stmt, fset) == utils::GetEndLineNumber(stmt, fset) ? 3 : 2;
}

}  // namespace

std::unique_ptr<analysis::Rule> duplicateCaseBodiesRule::NewRule() const {
  return std::make_unique<duplicateCaseBodiesRule>();
}

void duplicateCaseBodiesRule::VisitSwitchStmt(const ast::SwitchStmt& node,
                                              analysis::RuleContext& ctx) {
  switchView view = viewOf(node, ctx);
  std::vector<duplicateGroup> groups = findDuplicates(view);
  // Several repeated bodies in one switch look like a deliberate pattern.
  if (groups.size() != 1 || !worthReporting(groups[0], view)) return;
  const duplicateGroup& group = groups[0];
  std::vector<const ast::Node*> at{view.clauses[group.first]};
  for (size_t copy : group.copies) at.push_back(view.clauses[copy]);
  ctx.AddWarning(
      analysis::NewWarningAtNodes(*this, at, std::string(kMessage), levelOf(group, view, ctx.Fset))
          .Build());
}

std::unique_ptr<analysis::Rule> NewV8009Rule() {
  return std::make_unique<duplicateCaseBodiesRule>();
}

}  // namespace quarlo::rules
