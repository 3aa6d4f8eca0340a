#include "analyzer/rules/V8016/V8016.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "analyzer/analysis/jump_facts.h"
#include "analyzer/analysis/loop_facts.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/expr_helpers.h"
#include "analyzer/utils/modified_between.h"
#include "analyzer/utils/nodes_equal.h"
#include "gomodel/token/token.h"
#include "gomodel/types/info.h"
#include "gomodel/types/object.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;
using gomodel::token::Token;

constexpr unsigned kCwe = 691;
constexpr int kNeverMetLevel = 1;
constexpr int kRunsOnceLevel = 2;
constexpr char kNeverMetMessage[] =
    "The loop condition will never be met. Inspect initial and final values in the 'for' loop.";
constexpr char kRunsOnceMessage[] =
    "The loop may be executed incorrectly. Inspect initial and final values in the 'for' loop.";

// start is a counter of the init statement with the value it starts from.
struct start {
  const ast::Ident* counter = nullptr;
  const ast::Expr* value = nullptr;
};

// starts are the counters of an init statement, in order, up to the first
// identifier that has no right-hand expression of its own (a, b := f());
// cut says whether there was one.
struct starts {
  std::vector<start> list;
  bool cut = false;
};

starts startsOf(const ast::AssignStmt& init) {
  starts out;
  for (size_t k = 0; k < init.Lhs.size(); ++k) {
    const auto* counter = ast::As<ast::Ident>(init.Lhs[k]);
    if (counter == nullptr) continue;
    if (k >= init.Rhs.size()) {
      out.cut = true;
      break;
    }
    out.list.push_back({counter, init.Rhs[k]});
  }
  return out;
}

// comparesWithStart reports whether cmp has the counter of s on one side
// and its initial value on the other.
bool comparesWithStart(const ast::BinaryExpr& cmp, const start& s, const types::Info* info) {
  auto same = [info](const ast::Node* a, const ast::Node* b) {
    return utils::NodesEqualConsiderSameObject(a, b, info);
  };
  return (same(cmp.X, s.counter) && same(cmp.Y, s.value)) ||
         (same(cmp.X, s.value) && same(cmp.Y, s.counter));
}

// match is a comparison of a counter with its start.
struct match {
  const ast::BinaryExpr* cmp = nullptr;
  start of;
};

// matches returns, in order, the comparisons with an operator of ops that
// compare a counter with its start, once per such pair. When the list of
// starts was cut, the search ends after the first comparison with one of ops.
std::vector<match> matches(const std::vector<const ast::BinaryExpr*>& comparisons,
                           std::initializer_list<Token> ops, const starts& s,
                           const types::Info* info) {
  std::vector<match> found;
  for (const ast::BinaryExpr* cmp : comparisons) {
    if (std::find(ops.begin(), ops.end(), cmp->Op) == ops.end()) continue;
    for (const start& st : s.list) {
      if (comparesWithStart(*cmp, st, info)) found.push_back({cmp, st});
    }
    if (s.cut) break;
  }
  return found;
}

// isLocalVariable reports whether e is an identifier of a variable that is
// neither a struct field nor declared at package level.
bool isLocalVariable(const ast::Expr* e, const types::Info* info) {
  const auto* id = ast::As<ast::Ident>(e);
  if (id == nullptr || info == nullptr) return false;
  const auto* var = types::As<types::Var>(info->ObjectOf(id));
  return var != nullptr && !var->IsField() && var->Kind() != types::VarKind::PackageVar;
}

// startsAreLocal reports whether every identifier on the left of init is a
// local variable that starts from a constant or from a local variable.
bool startsAreLocal(const ast::AssignStmt& init, const types::Info* info) {
  for (size_t k = 0; k < init.Lhs.size(); ++k) {
    const ast::Expr* lhs = init.Lhs[k];
    if (!ast::Is<ast::Ident>(lhs)) continue;
    if (!isLocalVariable(lhs, info) || k >= init.Rhs.size()) return false;
    const ast::Expr* value = init.Rhs[k];
    if (utils::GetConstValue(value, info) == nullptr && !isLocalVariable(value, info)) return false;
  }
  return true;
}

// postIsPlainStep reports whether post mentions counter and holds neither a
// selector nor a call, so that the step it takes is visible here.
bool postIsPlainStep(const ast::Stmt& post, const ast::Ident& counter, const types::Info* info) {
  bool mentions = false;
  bool opaque = false;
  ast::Preorder(&post, [&](const ast::Node* n) {
    if (ast::Is<ast::SelectorExpr>(n) || ast::Is<ast::CallExpr>(n)) opaque = true;
    if (ast::Is<ast::Ident>(n) && utils::NodesEqualConsiderSameObject(n, &counter, info)) {
      mentions = true;
    }
  });
  return mentions && !opaque;
}

bool bodyMayModify(const ast::Expr& target, const ast::BlockStmt* body,
                   const analysis::RuleContext& ctx) {
  return body != nullptr && utils::IsModifiedBetween(target, *body, *body, ctx, 0);
}

// runsOnce reports whether the loop of node, whose condition compares the
// counter of s with its start, holds it exactly once: nothing in the body
// moves either, and only a plain post statement moves the counter.
bool runsOnce(const ast::ForStmt& node, const start& s, analysis::RuleContext& ctx) {
  if (bodyMayModify(*s.value, node.Body, ctx) || bodyMayModify(*s.counter, node.Body, ctx)) {
    return false;
  }
  if (!postIsPlainStep(*node.Post, *s.counter, ctx.TypesInfo)) return false;
  // A return, break or goto in the body may end the loop on purpose.
  constexpr analysis::Jumps kLeaving =
      analysis::kJumpReturn | analysis::kJumpBreak | analysis::kJumpGoto;
  return node.Body == nullptr ||
         (ctx.Facts<analysis::JumpFacts>().JumpsWithin(*node.Body) & kLeaving) == 0;
}

}  // namespace

std::unique_ptr<analysis::Rule> counterAgainstStartRule::NewRule() const {
  return std::make_unique<counterAgainstStartRule>();
}

void counterAgainstStartRule::VisitForStmt(const ast::ForStmt& node, analysis::RuleContext& ctx) {
  const auto* init = ast::As<ast::AssignStmt>(node.Init);
  const analysis::ForLoop* loop = ctx.Facts<analysis::LoopFacts>().Of(node);
  if (init == nullptr || loop == nullptr || !loop->Condition.IsBinary()) return;
  const std::vector<const ast::BinaryExpr*> comparisons = analysis::Comparisons(loop->Condition);
  const starts s = startsOf(*init);
  const types::Info* info = ctx.TypesInfo;

  for (const match& m : matches(comparisons, {Token::LSS, Token::GTR, Token::NEQ}, s, info)) {
    report(*m.cmp, kNeverMetMessage, kNeverMetLevel, ctx);
  }
  if (node.Post == nullptr || !startsAreLocal(*init, info)) return;
  for (const match& m : matches(comparisons, {Token::EQL, Token::LEQ, Token::GEQ}, s, info)) {
    if (runsOnce(node, m.of, ctx)) report(*m.cmp, kRunsOnceMessage, kRunsOnceLevel, ctx);
  }
}

void counterAgainstStartRule::report(const ast::BinaryExpr& cmp, const char* message, int level,
                                     analysis::RuleContext& ctx) const {
  ctx.AddWarning(analysis::NewWarningAtNode(*this, cmp, message, level).WithCwe(kCwe).Build());
}

std::unique_ptr<analysis::Rule> NewV8016Rule() {
  return std::make_unique<counterAgainstStartRule>();
}

}  // namespace quarlo::rules
