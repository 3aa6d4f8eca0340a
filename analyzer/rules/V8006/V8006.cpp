#include "analyzer/rules/V8006/V8006.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/tree_search.h"
#include "gomodel/token/token.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/info.h"
#include "gomodel/types/named.h"
#include "gomodel/types/signature.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;
using gomodel::token::Token;

constexpr int kLevel = 1;
constexpr unsigned kCwe = 670;

// jump is a set of the jump keywords, as bits.
using jump = unsigned;
constexpr jump kReturn = 1;
constexpr jump kBreak = 2;
constexpr jump kContinue = 4;
constexpr jump kGoto = 8;

// jumpOf returns the keyword of a return or a break, continue or goto
// statement, and 0 for any other node (fallthrough included).
jump jumpOf(const ast::Node* n) {
  if (ast::Is<ast::ReturnStmt>(n)) return kReturn;
  const auto* branch = ast::As<ast::BranchStmt>(n);
  if (branch == nullptr) return 0;
  switch (branch->Tok) {
    case Token::BREAK:
      return kBreak;
    case Token::CONTINUE:
      return kContinue;
    case Token::GOTO:
      return kGoto;
    default:
      return 0;
  }
}

std::string_view keyword(jump j) {
  switch (j) {
    case kReturn:
      return "return";
    case kBreak:
      return "break";
    case kContinue:
      return "continue";
    default:
      return "goto";
  }
}

// jumpsIn returns the keywords of every jump statement in stmt, stmt itself
// and function literals included.
jump jumpsIn(const ast::Stmt* stmt) {
  jump found = 0;
  ast::Preorder(stmt, [&found](const ast::Node* n) { found |= jumpOf(n); });
  return found;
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
  for (size_t i = 0; i + 1 < block->List.size(); ++i) {
    if (block->List[i] == &loop) return isPanicCall(block->List[i + 1]);
  }
  return false;
}

// sameLabel reports whether the label of a goto names the label a labelled
// statement defines; without type information the names decide.
bool sameLabel(const ast::Ident& use, const ast::Ident& def, const types::Info* info) {
  const types::Object* used = info == nullptr ? nullptr : info->ObjectOf(&use);
  const types::Object* defined = info == nullptr ? nullptr : info->ObjectOf(&def);
  if (used != nullptr && defined != nullptr) return used == defined;
  return use.Name == def.Name;
}

// jumpsBackInside reports whether body holds a goto to a label defined in
// body: the jump statements then make a loop of their own.
bool jumpsBackInside(const ast::BlockStmt& body, const types::Info* info) {
  std::vector<const ast::Ident*> labels;
  std::vector<const ast::Ident*> gotos;
  ast::Preorder(&body, [&](const ast::Node* n) {
    if (const auto* labelled = ast::As<ast::LabeledStmt>(n); labelled && labelled->Label) {
      labels.push_back(labelled->Label);
    } else if (const auto* branch = ast::As<ast::BranchStmt>(n);
               branch && branch->Tok == Token::GOTO && branch->Label) {
      gotos.push_back(branch->Label);
    }
  });
  for (const ast::Ident* use : gotos) {
    for (const ast::Ident* def : labels) {
      if (sameLabel(*use, *def, info)) return true;
    }
  }
  return false;
}

// quietJump reports whether the jump j at the end of the body (last) or
// before its end, after statements holding the jumps seen, leaves the loop a
// way to go round; hasIf says whether the loop holds an if statement.
bool quietJump(jump j, jump seen, bool last, bool hasIf) {
  switch (j) {
    case kReturn:
      return (seen & kContinue) != 0 || (!hasIf && last);
    case kContinue:
      return (seen & (kGoto | kBreak | kReturn)) != 0 || last;
    case kBreak:
      return (seen & kContinue) != 0 || (!hasIf && last);
    default:  // goto
      return (seen & kContinue) != 0;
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
  // Most bodies hold no jump of their own; they are decided without
  // walking what they nest.
  size_t end = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (jumpOf(list[i]) != 0) end = i + 1;
  }
  if (end == 0) return;
  if (followedByPanic(loop, ctx) || jumpsBackInside(*body, ctx.TypesInfo)) return;
  const bool hasIf = !utils::DescendantsOfType<ast::IfStmt>(&loop, false).empty();
  jump seen = 0;
  for (size_t i = 0; i < end; ++i) {
    const ast::Stmt* stmt = list[i];
    jump j = jumpOf(stmt);
    if (j != 0 && !quietJump(j, seen, i + 1 == list.size(), hasIf)) {
      std::string message = "Unconditional '" + std::string(keyword(j)) + "' inside loop";
      ctx.AddWarning(
          analysis::NewWarningAtNode(*this, *stmt, message, kLevel).WithCwe(kCwe).Build());
    }
    seen |= jumpsIn(stmt);
  }
}

std::unique_ptr<analysis::Rule> NewV8006Rule() { return std::make_unique<unconditionalJumpRule>(); }

}  // namespace quarlo::rules
