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

// isOpaqueCall reports whether call calls a function literal or, through a
// plain identifier, a function, either of which may read the collection with
// the loop's counter where this rule cannot see it.
bool isOpaqueCall(const ast::CallExpr& call, const types::Info* info) {
  if (ast::Is<ast::FuncLit>(call.Fun)) return true;
  const auto* id = ast::As<ast::Ident>(call.Fun);
  return id != nullptr && info != nullptr && utils::HasFunctionType(info->ObjectOf(id));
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

// baseObject returns the object of the collection that x denotes: that of
// x or of the name x selects, parentheses looked through.
const types::Object* baseObject(const ast::Expr* x, const types::Info* info) {
  while (const auto* paren = ast::As<ast::ParenExpr>(x)) x = paren->X;
  const ast::Ident* id = ast::As<ast::Ident>(x);
  if (const auto* sel = ast::As<ast::SelectorExpr>(x)) id = sel->Sel;
  return id == nullptr || info == nullptr ? nullptr : info->ObjectOf(id);
}

// collection is one object whose length or capacity bounds the loop: the
// loop collections that denote it, and the index expressions of the body
// that read it, in walk order.
struct collection {
  std::vector<const ast::Expr*> bounds;
  std::vector<const ast::IndexExpr*> reads;
};

// accesses are the index expressions of a body that read the loop's
// collections. An index expression can only be of a loop collection when its
// base object is that of one, so no other is kept.
struct accesses {
  std::vector<const types::Object*> objects;  // in the order of the loop collections
  std::unordered_map<const types::Object*, collection> of;
  bool opaqueCall = false;  // the body calls code that this rule cannot see
};

accesses collectAccesses(const ast::BlockStmt& body, const std::vector<const ast::Expr*>& bounds,
                         const types::Info* info) {
  accesses found;
  for (const ast::Expr* bound : bounds) {
    const types::Object* obj = baseObject(bound, info);
    if (obj == nullptr) continue;
    auto [it, added] = found.of.try_emplace(obj);
    if (added) found.objects.push_back(obj);
    it->second.bounds.push_back(bound);
  }
  // The walk ends as soon as the answer is known: at an opaque call, or once
  // every collection is read twice. Loops nest, and a walk of the whole body
  // at every level would make nested loops cost their depth times their size.
  size_t readTwice = 0;
  ast::Inspect(&body, [&](const ast::Node* n) {
    if (found.opaqueCall || readTwice == found.objects.size()) return false;
    if (const auto* call = ast::As<ast::CallExpr>(n); call && isOpaqueCall(*call, info)) {
      found.opaqueCall = true;
      return false;
    }
    const auto* index = ast::As<ast::IndexExpr>(n);
    if (index == nullptr) return true;
    auto it = found.of.find(baseObject(index->X, info));
    if (it != found.of.end()) {
      it->second.reads.push_back(index);
      if (it->second.reads.size() == 2) ++readTwice;
    }
    return true;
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
  if (!isCountingLoop(node)) return;
  std::vector<const ast::Expr*> collections = loopCollections(node);
  if (collections.empty() || postChangesCollection(*node.Post, collections, ctx.TypesInfo)) return;
  accesses found = collectAccesses(*node.Body, collections, ctx.TypesInfo);
  if (found.opaqueCall) return;
  for (const types::Object* obj : found.objects) {
    const collection& c = found.of[obj];
    if (c.reads.size() != 1 || !isIntLiteral(c.reads.front()->Index)) continue;
    const ast::IndexExpr& access = *c.reads.front();
    // Only a loop collection of the same object can equal the indexed
    // expression. The scan for changes walks the file; it goes last.
    if (!equalsAny(access.X, c.bounds, ctx.TypesInfo)) continue;
    if (utils::IsModifiedBetween(access, *node.Body, *node.Body, ctx, 0)) continue;
    ctx.AddWarning(analysis::NewWarningAtNode(*this, access, kMessage, kLevel)
                       .WithVerbose(detailedText(*obj))
                       .Build());
  }
}

std::unique_ptr<analysis::Rule> NewV8008Rule() {
  return std::make_unique<constantIndexInLoopRule>();
}

}  // namespace quarlo::rules
