#include "analyzer/rules/V8008/V8008.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/function_type.h"
#include "analyzer/utils/modified_between.h"
#include "analyzer/utils/nodes_equal.h"
#include "gomodel/token/token.h"
#include "gomodel/types/info.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;
using gomodel::token::Token;

constexpr int kLevel = 1;
constexpr char kMessage[] =
    "Suspicious access to a collection element by a constant index inside a loop.";

std::string detailedText(const types::Object& collection) {
  return "Suspicious access to element of the '" + std::string(collection.Name()) +
         "' collection by a constant index inside a loop.";
}

// isCountingLoop reports whether node has every clause and an init
// statement that assigns to at least one identifier.
bool isCountingLoop(const ast::ForStmt& node) {
  if (node.Body == nullptr || node.Cond == nullptr || node.Post == nullptr) return false;
  const auto* init = ast::As<ast::AssignStmt>(node.Init);
  if (init == nullptr) return false;
  for (const ast::Expr* lhs : init->Lhs) {
    if (ast::Is<ast::Ident>(lhs)) return true;
  }
  return false;
}

// callsOpaqueCode reports whether body calls a function literal or, through
// a plain identifier, a function, either of which may read the collection
// with the loop's counter where this rule cannot see it.
bool callsOpaqueCode(const ast::BlockStmt& body, const types::Info* info) {
  bool found = false;
  ast::Preorder(&body, [&](const ast::Node* n) {
    const auto* call = ast::As<ast::CallExpr>(n);
    if (found || call == nullptr) return;
    if (ast::Is<ast::FuncLit>(call->Fun)) {
      found = true;
    } else if (const auto* id = ast::As<ast::Ident>(call->Fun); id != nullptr && info != nullptr) {
      found = utils::HasFunctionType(info->ObjectOf(id));
    }
  });
  return found;
}

// loopCollections returns every X of a call len(X) or cap(X) in the
// condition and the init statement of node.
std::vector<const ast::Expr*> loopCollections(const ast::ForStmt& node) {
  std::vector<const ast::Expr*> found;
  auto collect = [&found](const ast::Node* n) {
    const auto* call = ast::As<ast::CallExpr>(n);
    if (call == nullptr || call->Args.size() != 1) return;
    const auto* fun = ast::As<ast::Ident>(call->Fun);
    if (fun != nullptr && (fun->Name == "len" || fun->Name == "cap"))
      found.push_back(call->Args[0]);
  };
  ast::Preorder(node.Cond, collect);
  ast::Preorder(node.Init, collect);
  return found;
}

bool equalsAny(const ast::Node* n, const std::vector<const ast::Expr*>& exprs,
               const types::Info* info) {
  for (const ast::Expr* e : exprs) {
    if (utils::NodesEqualConsiderSameObject(n, e, info)) return true;
  }
  return false;
}

// postChangesCollection reports whether the post statement holds one of the
// collections, as s = s[1:] does: the loop then walks by shrinking it.
bool postChangesCollection(const ast::Stmt& post, const std::vector<const ast::Expr*>& collections,
                           const types::Info* info) {
  bool found = false;
  ast::Preorder(&post, [&](const ast::Node* n) {
    if (!found) found = equalsAny(n, collections, info);
  });
  return found;
}

// baseObject returns the object of the collection that an index expression
// indexes: that of its base identifier, or of the name its base selects,
// parentheses looked through.
const types::Object* baseObject(const ast::IndexExpr& index, const types::Info* info) {
  const ast::Expr* base = index.X;
  while (const auto* paren = ast::As<ast::ParenExpr>(base)) base = paren->X;
  const ast::Ident* id = ast::As<ast::Ident>(base);
  if (const auto* sel = ast::As<ast::SelectorExpr>(base)) id = sel->Sel;
  return id == nullptr || info == nullptr ? nullptr : info->ObjectOf(id);
}

// accesses is what the body indexes: each collection's object with its
// index expressions in walk order, the objects in the order first met.
struct accesses {
  std::vector<const types::Object*> objects;
  std::unordered_map<const types::Object*, std::vector<const ast::IndexExpr*>> of;
};

accesses collectAccesses(const ast::BlockStmt& body, const types::Info* info) {
  accesses found;
  ast::Preorder(&body, [&](const ast::Node* n) {
    const auto* index = ast::As<ast::IndexExpr>(n);
    const types::Object* obj = index == nullptr ? nullptr : baseObject(*index, info);
    if (obj == nullptr) return;
    auto& list = found.of[obj];
    if (list.empty()) found.objects.push_back(obj);
    list.push_back(index);
  });
  return found;
}

bool isIntLiteral(const ast::Expr* e) {
  const auto* lit = ast::As<ast::BasicLit>(e);
  return lit != nullptr && lit->Kind == Token::INT;
}

}  // namespace

std::unique_ptr<analysis::Rule> constantIndexInLoopRule::NewRule() const {
  return std::make_unique<constantIndexInLoopRule>();
}

void constantIndexInLoopRule::VisitForStmt(const ast::ForStmt& node, analysis::RuleContext& ctx) {
  if (!isCountingLoop(node) || callsOpaqueCode(*node.Body, ctx.TypesInfo)) return;
  std::vector<const ast::Expr*> collections = loopCollections(node);
  if (collections.empty() || postChangesCollection(*node.Post, collections, ctx.TypesInfo)) return;
  accesses found = collectAccesses(*node.Body, ctx.TypesInfo);
  for (const types::Object* obj : found.objects) {
    const std::vector<const ast::IndexExpr*>& list = found.of[obj];
    // The cheap tests go first; the scan for changes walks the file.
    const ast::IndexExpr& first = *list.front();
    if (list.size() != 1 || !isIntLiteral(first.Index)) continue;
    if (!equalsAny(first.X, collections, ctx.TypesInfo)) continue;
    if (utils::IsModifiedBetween(first, *node.Body, *node.Body, ctx, 0)) continue;
    ctx.AddWarning(analysis::NewWarningAtNode(*this, first, kMessage, kLevel)
                       .WithVerbose(detailedText(*obj))
                       .Build());
  }
}

std::unique_ptr<analysis::Rule> NewV8008Rule() {
  return std::make_unique<constantIndexInLoopRule>();
}

}  // namespace quarlo::rules
