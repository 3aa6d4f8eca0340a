#include "analyzer/rules/V8006/V8006.h"

#include <string>
#include <string_view>

#include "analyzer/analysis/jump_facts.h"
#include "analyzer/analysis/warning_builder.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/info.h"
#include "gomodel/types/named.h"
#include "gomodel/types/signature.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

constexpr int kLevel = 1;
constexpr unsigned kCwe = 670;

std::string_view keyword(analysis::Jumps j) {
  switch (j) {
    case analysis::kJumpReturn:
      return "return";
    case analysis::kJumpBreak:
      return "break";
    case analysis::kJumpContinue:
      return "continue";
    default:
      return "goto";
  }
}

// isMapBased reports whether values of t are maps, or functions returning a
// map type literal; named types are followed to their underlying type, and
// aliases to the type they stand for.
bool isMapBased(const types::Type* t) {
  t = types::Unalias(t);
  if (types::Is<types::Map>(t)) return true;
  if (const auto* named = types::As<types::Named>(t)) return isMapBased(named->Underlying());
  const auto* sig = types::As<types::Signature>(t);
  if (sig == nullptr) return false;
  for (const types::Var* result : sig->Results()->Variables()) {
    if (types::Is<types::Map>(types::Unalias(result->Type()))) return true;
  }
  return false;
}

// rangedIdent is the identifier that names what x ranges over: x itself,
// the name a selector selects, or the identifier a call calls.
const ast::Ident* rangedIdent(const ast::Expr* x) {
  if (const auto* id = ast::As<ast::Ident>(x)) return id;
  if (const auto* sel = ast::As<ast::SelectorExpr>(x)) return sel->Sel;
  if (const auto* call = ast::As<ast::CallExpr>(x)) return ast::As<ast::Ident>(call->Fun);
  return nullptr;
}

bool rangesOverMap(const ast::RangeStmt& node, const types::Info* info) {
  const ast::Ident* id = rangedIdent(node.X);
  if (id == nullptr || info == nullptr) return false;
  const types::Object* obj = info->ObjectOf(id);
  return obj != nullptr && isMapBased(obj->Type());
}

bool isPanicCall(const ast::Stmt* stmt) {
  const auto* expr = ast::As<ast::ExprStmt>(stmt);
  const auto* call = expr == nullptr ? nullptr : ast::As<ast::CallExpr>(expr->X);
  const auto* fun = call == nullptr ? nullptr : ast::As<ast::Ident>(call->Fun);
  return fun != nullptr && fun->Name == "panic";
}

// followedByPanic reports whether the statement after loop in its block
// calls panic: the loop is then expected to leave the function from inside.
bool followedByPanic(const ast::Stmt& loop, const analysis::RuleContext& ctx) {
  const auto* block = ast::As<ast::BlockStmt>(ctx.Parent(loop));
  if (block == nullptr) return false;
  // The statements of a block stand in source order; a block of many loops
  // is not searched from the top for each.
  const auto& list = block->List;
  size_t low = 0;
  size_t high = list.size();
  while (low < high) {
    size_t mid = low + (high - low) / 2;
    if (list[mid] != nullptr && list[mid]->Pos() < loop.Pos()) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  if (low + 1 >= list.size() || list[low] != &loop) return false;
  return isPanicCall(list[low + 1]);
}

// quietJump reports whether the jump j at the end of the body (last) or
// before its end, after statements holding the jumps seen, leaves the loop a
// way to go round; hasIf says whether the loop holds an if statement.
bool quietJump(analysis::Jumps j, analysis::Jumps seen, bool last, bool hasIf) {
  const bool afterContinue = (seen & analysis::kJumpContinue) != 0;
  switch (j) {
    case analysis::kJumpReturn:
      return afterContinue || (!hasIf && last);
    case analysis::kJumpContinue:
      return (seen & (analysis::kJumpGoto | analysis::kJumpBreak | analysis::kJumpReturn)) != 0 ||
             last;
    case analysis::kJumpBreak:
      return afterContinue || (!hasIf && last);
    default:  // goto
      return afterContinue;
  }
}

}  // namespace

std::unique_ptr<analysis::Rule> unconditionalJumpRule::NewRule() const {
  return std::make_unique<unconditionalJumpRule>();
}

void unconditionalJumpRule::VisitForStmt(const ast::ForStmt& node, analysis::RuleContext& ctx) {
  checkBody(node, node.Body, ctx);
}

void unconditionalJumpRule::VisitRangeStmt(const ast::RangeStmt& node, analysis::RuleContext& ctx) {
  if (rangesOverMap(node, ctx.TypesInfo)) return;
  checkBody(node, node.Body, ctx);
}

void unconditionalJumpRule::checkBody(const ast::Stmt& loop, const ast::BlockStmt* body,
                                      analysis::RuleContext& ctx) const {
  if (body == nullptr) return;
  const auto& list = body->List;
  // Most bodies hold no jump of their own; they are decided at once.
  size_t end = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (analysis::JumpOf(list[i]) != 0) end = i + 1;
  }
  if (end == 0 || followedByPanic(loop, ctx)) return;
  // A goto to a label inside the body makes a loop of its own.
  const analysis::JumpFacts& jumps = ctx.Facts<analysis::JumpFacts>();
  if (jumps.HasGotoToLabelWithin(*body)) return;
  const bool hasIf = jumps.HasIfWithin(loop);
  analysis::Jumps seen = 0;
  for (size_t i = 0; i < end; ++i) {
    const ast::Stmt* stmt = list[i];
    if (stmt == nullptr) continue;
    analysis::Jumps j = analysis::JumpOf(stmt);
    if (j != 0 && !quietJump(j, seen, i + 1 == list.size(), hasIf)) {
      std::string message = "Unconditional '" + std::string(keyword(j)) + "' inside loop";
      ctx.AddWarning(
          analysis::NewWarningAtNode(*this, *stmt, message, kLevel).WithCwe(kCwe).Build());
    }
    seen |= jumps.JumpsWithin(*stmt);
  }
}

std::unique_ptr<analysis::Rule> NewV8006Rule() { return std::make_unique<unconditionalJumpRule>(); }

}  // namespace quarlo::rules
