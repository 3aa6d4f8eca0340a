#include "analyzer/rules/V8023/V8023.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/call_helpers.h"
#include "analyzer/utils/expr_helpers.h"
#include "analyzer/utils/idents.h"
#include "analyzer/utils/node_text.h"
#include "analyzer/utils/nodes_equal.h"
#include "analyzer/utils/tree_search.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/info.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/lookup.h"
#include "gomodel/types/universe.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;
using gomodel::token::Token;

constexpr int kLevel = 1;
constexpr unsigned kCwe = 253;

// AssignmentLike is an assignment or a var declaration seen alike: the
// identifiers it assigns, the values it assigns them and its token (the
// assignment token, or VAR).
struct AssignmentLike {
  std::vector<const ast::Ident*> Lhs;
  std::vector<const ast::Expr*> Rhs;
  Token Tok = Token::ILLEGAL;
};

// NilCheck is a comparison of an error variable with nil.
struct NilCheck {
  const ast::Ident* Ident = nullptr;
  Token Op = Token::ILLEGAL;  // EQL or NEQ
};

// IdentWithSource is an error variable on the left of an assignment and the
// call whose result it receives.
struct IdentWithSource {
  const ast::Ident* Ident = nullptr;
  const ast::CallExpr* Call = nullptr;
};

// excludedCall names a callee whose result is not taken for a fresh error:
// a package-level function (Receiver empty) of Package called Name.
struct excludedCall {
  std::string_view Package;
  std::string_view Receiver;
  std::string_view Name;
};

// excludedCalls makes sentinel errors: errors.New gives a value to compare
// with, not the outcome of an operation.
constexpr excludedCall excludedCalls[] = {{"errors", "", "New"}};

bool isExcludedCall(const ast::CallExpr& call, const types::Info* info) {
  std::optional<utils::CallFullName> name = utils::GetCallFullName(info, &call);
  if (!name.has_value() || name->Kind != "function") return false;
  for (const excludedCall& excluded : excludedCalls) {
    if (name->Package == excluded.Package && name->Receiver == excluded.Receiver &&
        name->Name == excluded.Name) {
      return true;
    }
  }
  return false;
}

bool implementsError(const types::Type* t) {
  if (t == nullptr || types::Is<types::Tuple>(t)) return false;
  const auto* error = types::As<types::Interface>(types::UniverseError()->Underlying());
  return error != nullptr && types::Implements(t, error);
}

std::optional<AssignmentLike> fromAssign(const ast::AssignStmt& assign) {
  if (assign.Lhs.empty() || assign.Rhs.empty()) return std::nullopt;
  AssignmentLike like;
  like.Tok = assign.Tok;
  for (const ast::Expr* lhs : assign.Lhs) {
    const auto* id = ast::As<ast::Ident>(lhs);
    if (id == nullptr) return std::nullopt;
    like.Lhs.push_back(id);
  }
  for (const ast::Expr* rhs : assign.Rhs) like.Rhs.push_back(rhs);
  return like;
}

std::optional<AssignmentLike> fromVarDecl(const ast::DeclStmt& decl) {
  const auto* gen = ast::As<ast::GenDecl>(decl.Decl);
  if (gen == nullptr || gen->Tok != Token::VAR || gen->Specs.size() != 1) return std::nullopt;
  const auto* spec = ast::As<ast::ValueSpec>(gen->Specs.front());
  if (spec == nullptr || spec->Names.empty() || spec->Values.empty()) return std::nullopt;
  AssignmentLike like;
  like.Tok = Token::VAR;
  for (const ast::Ident* name : spec->Names) like.Lhs.push_back(name);
  for (const ast::Expr* value : spec->Values) like.Rhs.push_back(value);
  return like;
}

// precedingStatement is the statement right before node in the block that
// holds it; nullptr when node is the first, or is not one of the nearest
// block's own statements (an if of a case clause, a labelled if, an else-if).
const ast::Stmt* precedingStatement(const ast::IfStmt& node, const analysis::RuleContext& ctx) {
  const auto* block = utils::UpTo<ast::BlockStmt>(ctx.Parents, &node);
  if (block == nullptr) return nullptr;
  for (size_t i = 1; i < block->List.size(); ++i) {
    if (block->List[i] == &node) return block->List[i - 1];
  }
  return nullptr;
}

// referredAssignment is the assignment that node's test is about: its init
// statement, else the statement before it.
std::optional<AssignmentLike> referredAssignment(const ast::IfStmt& node,
                                                 const analysis::RuleContext& ctx) {
  const ast::Stmt* stmt = node.Init != nullptr ? node.Init : precedingStatement(node, ctx);
  if (const auto* assign = ast::As<ast::AssignStmt>(stmt)) return fromAssign(*assign);
  if (const auto* decl = ast::As<ast::DeclStmt>(stmt)) return fromVarDecl(*decl);
  return std::nullopt;
}

// errorVariables pairs the right side's calls with the left elements they
// fill, and keeps those of an error type. A value that is not a call fills
// one element; a call without a recorded type is taken to fill none.
std::vector<IdentWithSource> errorVariables(const AssignmentLike& assign, const types::Info* info) {
  std::vector<IdentWithSource> found;
  auto take = [&](size_t at, const ast::CallExpr* call) {
    if (at < assign.Lhs.size() && assign.Lhs[at]->Name != "_") {
      found.push_back({assign.Lhs[at], call});
    }
  };
  size_t index = 0;
  for (const ast::Expr* rhs : assign.Rhs) {
    const auto* call = ast::As<ast::CallExpr>(rhs);
    if (call == nullptr || isExcludedCall(*call, info)) {
      ++index;
      continue;
    }
    const types::Type* type = info == nullptr ? nullptr : info->TypeOf(call);
    if (type == nullptr) continue;
    if (const auto* tuple = types::As<types::Tuple>(type)) {
      for (int j = 0; j < tuple->Len(); ++j) {
        if (implementsError(tuple->At(j)->Type())) take(index + j, call);
      }
      index += tuple->Len();
      continue;
    }
    if (implementsError(type)) take(index, call);
    ++index;
  }
  return found;
}

// nilChecks lists, in walk order, the comparisons under cond of an error
// variable with nil.
std::vector<NilCheck> nilChecks(const ast::Expr* cond, const types::Info* info) {
  std::vector<NilCheck> found;
  ast::Preorder(cond, [&](const ast::Node* n) {
    const auto* binary = ast::As<ast::BinaryExpr>(n);
    if (binary == nullptr || (binary->Op != Token::EQL && binary->Op != Token::NEQ)) return;
    bool xNil = utils::IsNil(binary->X, info);
    bool yNil = utils::IsNil(binary->Y, info);
    if (xNil == yNil) return;
    const auto* id = ast::As<ast::Ident>(xNil ? binary->Y : binary->X);
    if (id == nullptr || id->Name == "_" || info == nullptr) return;
    const auto* var = types::As<types::Var>(info->ObjectOf(id));
    if (var != nullptr && implementsError(var->Type())) found.push_back({id, binary->Op});
  });
  return found;
}

// mentions reports whether an identifier under expr denotes x's object.
bool mentions(const ast::Node* expr, const ast::Ident& x, const types::Info* info) {
  for (const ast::Ident* id : utils::CollectIdents(expr)) {
    if (utils::NodesEqualConsiderSameObject(id, &x, info)) return true;
  }
  return false;
}

bool anyMentions(const ast::List<ast::Expr>& exprs, const ast::Ident& x, const types::Info* info) {
  for (const ast::Expr* e : exprs) {
    if (mentions(e, x, info)) return true;
  }
  return false;
}

// assignsFrom reports whether assign gives target, at some position, a
// value that mentions from and does not mention other (when other is set).
bool assignsFrom(const ast::AssignStmt& assign, const ast::Ident& target, const ast::Ident& from,
                 const ast::Ident* other, const types::Info* info) {
  size_t n = std::min(assign.Lhs.size(), assign.Rhs.size());
  for (size_t i = 0; i < n; ++i) {
    if (!utils::NodesEqualConsiderSameObject(assign.Lhs[i], &target, info)) continue;
    if (!mentions(assign.Rhs[i], from, info)) continue;
    if (other == nullptr || !mentions(assign.Rhs[i], *other, info)) return true;
  }
  return false;
}

// usesAssignedError reports whether stmt treats the tested variable v as if
// it held e: after "v != nil" it returns e and not v, or assigns e to v;
// after "v == nil" it returns v, or assigns v to e.
bool usesAssignedError(const ast::Node& stmt, const ast::Ident& e, const NilCheck& check,
                       const types::Info* info) {
  const ast::Ident& v = *check.Ident;
  if (const auto* ret = ast::As<ast::ReturnStmt>(&stmt)) {
    if (check.Op == Token::NEQ)
      return anyMentions(ret->Results, e, info) && !anyMentions(ret->Results, v, info);
    return anyMentions(ret->Results, v, info);
  }
  const auto* assign = ast::As<ast::AssignStmt>(&stmt);
  if (assign == nullptr) return false;
  if (check.Op == Token::NEQ) return assignsFrom(*assign, v, e, &v, info);
  return assignsFrom(*assign, e, v, nullptr, info);
}

// firstUseOfAssignedError is the first statement of body, in source order,
// that usesAssignedError accepts; nullptr when there is none.
const ast::Node* firstUseOfAssignedError(const ast::BlockStmt& body, const ast::Ident& e,
                                         const NilCheck& check, const types::Info* info) {
  const ast::Node* found = nullptr;
  ast::Inspect(&body, [&](const ast::Node* n) {
    if (found != nullptr || n == nullptr) return false;
    if (usesAssignedError(*n, e, check, info)) found = n;
    return found == nullptr;
  });
  return found;
}

bool testsForNil(const ast::IfStmt& stmt, const ast::Ident& e, const types::Info* info) {
  for (const NilCheck& check : nilChecks(stmt.Cond, info)) {
    if (utils::NodesEqualConsiderSameObject(check.Ident, &e, info)) return true;
  }
  return false;
}

bool isSuspicious(const IdentWithSource& e, const NilCheck& check, const ast::IfStmt& node,
                  const analysis::RuleContext& ctx) {
  const types::Info* info = ctx.TypesInfo;
  if (node.Body == nullptr) return false;
  if (utils::NodesEqualConsiderSameObject(e.Ident, check.Ident, info)) return false;
  if (mentions(e.Call, *check.Ident, info)) return false;
  const ast::Node* use = firstUseOfAssignedError(*node.Body, *e.Ident, check, info);
  if (use == nullptr) return false;
  // A use guarded by its own test of the assigned error is in order.
  const auto* guard = utils::UpTo<ast::IfStmt>(ctx.Parents, use);
  return guard == nullptr || !testsForNil(*guard, *e.Ident, info);
}

std::string message(const ast::Ident& tested, const ast::Ident& assigned,
                    const analysis::RuleContext& ctx) {
  return "It is possible that a wrong variable of the 'error' type '" +
         utils::NodeToString(&tested, ctx.Fset) +
         "' is checked for 'nil'. Consider checking the '" +
         utils::NodeToString(&assigned, ctx.Fset) + "' variable instead.";
}

}  // namespace

std::unique_ptr<analysis::Rule> wrongErrorCheckedRule::NewRule() const {
  return std::make_unique<wrongErrorCheckedRule>();
}

void wrongErrorCheckedRule::VisitIfStmt(const ast::IfStmt& node, analysis::RuleContext& ctx) {
  std::optional<AssignmentLike> assign = referredAssignment(node, ctx);
  if (!assign.has_value()) return;
  std::vector<IdentWithSource> assigned = errorVariables(*assign, ctx.TypesInfo);
  if (assigned.empty()) return;
  std::vector<NilCheck> checks = nilChecks(node.Cond, ctx.TypesInfo);
  if (checks.empty()) return;
  for (const IdentWithSource& e : assigned) {
    for (const NilCheck& check : checks) {
      if (!isSuspicious(e, check, node, ctx)) return;
    }
  }
  const ast::Ident* tested = checks.front().Ident;
  const ast::Ident* first = assigned.front().Ident;
  ctx.AddWarning(
      analysis::NewWarningAtNodes(*this, {tested, first}, message(*tested, *first, ctx), kLevel)
          .WithCwe(kCwe)
          .Build());
}

std::unique_ptr<analysis::Rule> NewV8023Rule() { return std::make_unique<wrongErrorCheckedRule>(); }

}  // namespace quarlo::rules
