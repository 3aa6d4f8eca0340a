#include "analyzer/rules/V8026/V8026.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "analyzer/analysis/loop_facts.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/rules/rulesUtils/forStmtRuleUtils.h"
#include "analyzer/utils/call_helpers.h"
#include "analyzer/utils/nodes_equal.h"
#include "gomodel/token/token.h"
#include "gomodel/types/info.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;
using gomodel::token::Token;

constexpr int kLevel = 2;

std::string message(std::string_view unused, std::string_view used) {
  return "The counter '" + std::string(unused) +
         "' is not used inside the body of the nested loop. Inspect the use of the counter '" +
         std::string(used) + "'.";
}

bool hasAllClauses(const ast::ForStmt& loop) {
  return loop.Init != nullptr && loop.Cond != nullptr && loop.Post != nullptr &&
         loop.Body != nullptr;
}

// isSoleStatement reports whether inner is all that body holds, looking
// through bare blocks that hold one statement each.
bool isSoleStatement(const ast::BlockStmt& body, const ast::ForStmt& inner) {
  const ast::BlockStmt* block = &body;
  while (block != nullptr && block->List.size() == 1) {
    const ast::Stmt* only = block->List[0];
    if (only == &inner) return true;
    block = ast::As<ast::BlockStmt>(only);
  }
  return false;
}

// isFollowedInBody reports whether inner is a statement of body's own list
// with more statements after it.
bool isFollowedInBody(const ast::BlockStmt& body, const ast::ForStmt& inner,
                      const analysis::RuleContext& ctx) {
  return ctx.Parent(inner) == &body && body.List.back() != &inner;
}

// soleCounter returns the loop's one counter: the identifiers on the left of
// an assigning init statement and those its post statement changes, taken
// once per object. nullptr when there is not exactly one; identifiers
// without an object are no counters.
const ast::Ident* soleCounter(const ast::ForStmt& loop, analysis::RuleContext& ctx) {
  std::vector<const ast::Ident*> candidates;
  if (ast::Is<ast::AssignStmt>(loop.Init)) {
    candidates = rulesUtils::CollectControlVariables(loop, ctx);
  }
  for (const ast::Ident* id : rulesUtils::CollectChangedVariables(loop.Post, ctx)) {
    candidates.push_back(id);
  }
  const ast::Ident* counter = nullptr;
  const types::Object* counterObject = nullptr;
  for (const ast::Ident* id : candidates) {
    const types::Object* obj = ctx.TypesInfo == nullptr ? nullptr : ctx.TypesInfo->ObjectOf(id);
    if (obj == nullptr || obj == counterObject) continue;
    if (counter != nullptr) return nullptr;
    counter = id;
    counterObject = obj;
  }
  return counter;
}

bool isOrdering(Token op) {
  return op == Token::LSS || op == Token::GTR || op == Token::LEQ || op == Token::GEQ;
}

// bound is the right operand of a condition that is an ordering comparison
// (<, >, <=, >=), or nullptr.
const ast::Expr* bound(const analysis::ForLoop& loop) {
  return loop.Condition.IsBinary() && isOrdering(loop.Condition.Op) ? loop.Condition.Right
                                                                    : nullptr;
}

// isLengthCall reports whether the first call met depth-first in e is one
// of a function named len.
bool isLengthCall(const ast::Expr& e) {
  const ast::CallExpr* first = nullptr;
  ast::Inspect(&e, [&first](const ast::Node* n) {
    if (first != nullptr) return false;
    first = ast::As<ast::CallExpr>(n);
    return first == nullptr;
  });
  return first != nullptr && utils::GetCallName(first) == "len";
}

bool comparableBounds(const analysis::ForLoop& inner, const analysis::ForLoop& outer,
                      const analysis::RuleContext& ctx) {
  const ast::Expr* a = bound(inner);
  const ast::Expr* b = bound(outer);
  if (a == nullptr || b == nullptr) return false;
  return (isLengthCall(*a) && isLengthCall(*b)) ||
         utils::NodesEqualConsiderSameObject(a, b, ctx.TypesInfo);
}

// isConstantIntegerExpr reports whether e is made of integer literals,
// unary and binary operators and parentheses only; named constants do not
// count.
bool isConstantIntegerExpr(const ast::Expr* e) {
  if (const auto* lit = ast::As<ast::BasicLit>(e)) return lit->Kind == Token::INT;
  if (const auto* paren = ast::As<ast::ParenExpr>(e)) return isConstantIntegerExpr(paren->X);
  if (const auto* unary = ast::As<ast::UnaryExpr>(e)) return isConstantIntegerExpr(unary->X);
  if (const auto* binary = ast::As<ast::BinaryExpr>(e)) {
    return isConstantIntegerExpr(binary->X) && isConstantIntegerExpr(binary->Y);
  }
  return false;
}

// hasFixedIterationCount reports whether the loop runs between two integer
// constants spelled out: one value assigned by the init statement and the
// right operand of a binary condition.
bool hasFixedIterationCount(const analysis::ForLoop& loop) {
  const auto* init = ast::As<ast::AssignStmt>(loop.Init);
  return init != nullptr && init->Rhs.size() == 1 && loop.Condition.IsBinary() &&
         isConstantIntegerExpr(init->Rhs[0]) && isConstantIntegerExpr(loop.Condition.Right);
}

// identUses holds, for every object that identifiers of the walk's file
// denote, the positions of those identifiers in order, so that the uses of
// an object within a node are counted without walking the node: the inner
// bodies of a deep nest hold each other, and walking each would cost the
// square of the nest.
class identUses {
 public:
  static identUses Compute(analysis::RuleContext& ctx) {
    identUses uses;
    if (ctx.TypesInfo == nullptr || ctx.Parents.empty()) return uses;
    // Every node of the file leads up to its root.
    const ast::Node* root = ctx.Parents.begin()->second;
    while (const ast::Node* up = ctx.Parent(*root)) root = up;
    ast::Preorder(root, [&](const ast::Node* n) {
      const auto* id = ast::As<ast::Ident>(n);
      if (id == nullptr) return;
      if (const types::Object* obj = ctx.TypesInfo->ObjectOf(id)) {
        uses.positions_[obj].push_back(id->Pos());
      }
    });
    for (auto& [obj, positions] : uses.positions_) std::sort(positions.begin(), positions.end());
    return uses;
  }

  // Within counts the identifiers that denote obj inside node.
  int Within(const types::Object* obj, const ast::Node& node) const {
    auto it = positions_.find(obj);
    if (it == positions_.end()) return 0;
    const std::vector<gomodel::token::Pos>& positions = it->second;
    auto first = std::lower_bound(positions.begin(), positions.end(), node.Pos());
    auto last = std::lower_bound(first, positions.end(), node.End());
    return static_cast<int>(last - first);
  }

 private:
  std::unordered_map<const types::Object*, std::vector<gomodel::token::Pos>> positions_;
};

struct useCounts {
  int inner = 0;
  int outer = 0;
};

// countUses counts the identifiers of body that denote each counter.
useCounts countUses(const ast::BlockStmt& body, const ast::Ident& inner, const ast::Ident& outer,
                    analysis::RuleContext& ctx) {
  const identUses& uses = ctx.Facts<identUses>();
  return {uses.Within(ctx.TypesInfo->ObjectOf(&inner), body),
          uses.Within(ctx.TypesInfo->ObjectOf(&outer), body)};
}

// mentionsDirectly reports whether e reaches counter through parentheses
// and binary expressions only.
bool mentionsDirectly(const ast::Expr* e, const ast::Ident& counter,
                      const analysis::RuleContext& ctx) {
  if (const auto* id = ast::As<ast::Ident>(e)) {
    return utils::NodesEqualConsiderSameObject(id, &counter, ctx.TypesInfo);
  }
  if (const auto* paren = ast::As<ast::ParenExpr>(e))
    return mentionsDirectly(paren->X, counter, ctx);
  if (const auto* binary = ast::As<ast::BinaryExpr>(e)) {
    return mentionsDirectly(binary->X, counter, ctx) || mentionsDirectly(binary->Y, counter, ctx);
  }
  return false;
}

// comparesDirectly reports whether the loop's condition, a comparison,
// compares counter itself or an arithmetic of it.
bool comparesDirectly(const analysis::ForLoop& loop, const ast::Ident& counter,
                      const analysis::RuleContext& ctx) {
  return loop.Condition.IsBinary() && (mentionsDirectly(loop.Condition.Left, counter, ctx) ||
                                       mentionsDirectly(loop.Condition.Right, counter, ctx));
}

}  // namespace

std::unique_ptr<analysis::Rule> unusedNestedCounterRule::NewRule() const {
  return std::make_unique<unusedNestedCounterRule>();
}

void unusedNestedCounterRule::VisitForStmt(const ast::ForStmt& inner, analysis::RuleContext& ctx) {
  if (!hasAllClauses(inner) || ctx.TypesInfo == nullptr) return;
  const analysis::ForLoop* innerLoop = ctx.Facts<analysis::LoopFacts>().Of(inner);
  if (innerLoop == nullptr || innerLoop->Outer == nullptr) return;
  const analysis::ForLoop& outerLoop = *innerLoop->Outer;
  const ast::ForStmt& outer = *outerLoop.Stmt;
  if (!hasAllClauses(outer)) return;
  bool sole = isSoleStatement(*outer.Body, inner);
  if (isFollowedInBody(*outer.Body, inner, ctx)) return;

  const ast::Ident* innerCounter = soleCounter(inner, ctx);
  const ast::Ident* outerCounter = soleCounter(outer, ctx);
  if (innerCounter == nullptr || outerCounter == nullptr) return;
  if (rulesUtils::InitUsesParentCounter(inner, {outerCounter}, ctx)) return;
  if (!comparableBounds(*innerLoop, outerLoop, ctx)) return;
  if (hasFixedIterationCount(*innerLoop) != hasFixedIterationCount(outerLoop)) return;

  useCounts uses = countUses(*inner.Body, *innerCounter, *outerCounter, ctx);
  if ((uses.inner > 0) == (uses.outer > 0)) return;
  if (comparesDirectly(*innerLoop, *outerCounter, ctx)) return;

  const ast::Ident* unused = nullptr;
  const ast::Ident* used = nullptr;
  if (uses.inner == 0 && uses.outer >= 2) {
    unused = innerCounter;
    used = outerCounter;
  } else if (sole && uses.outer == 0 && uses.inner >= 2) {
    unused = outerCounter;
    used = innerCounter;
  } else {
    return;
  }
  ctx.AddWarning(analysis::NewWarningAtNodes(*this, {innerCounter, outerCounter},
                                             message(unused->Name, used->Name), kLevel)
                     .Build());
}

std::unique_ptr<analysis::Rule> NewV8026Rule() {
  return std::make_unique<unusedNestedCounterRule>();
}

}  // namespace quarlo::rules
