#include "analyzer/rules/V8036/V8036.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analyzer/analysis/warning_builder.h"
#include "analyzer/rules/V8036/bounds.h"
#include "analyzer/utils/expr_helpers.h"
#include "analyzer/utils/idents.h"
#include "analyzer/utils/node_text.h"
#include "analyzer/utils/type_helpers.h"
#include "gomodel/token/token.h"
#include "gomodel/types/basic.h"
#include "gomodel/types/info.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"
#include "gomodel/types/typestring.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;
namespace constant = gomodel::types::constant;
using gomodel::token::Token;

constexpr int kLevel = 2;
constexpr unsigned kCweNever = 570;
constexpr unsigned kCweAlways = 571;
constexpr std::string_view kUnsigned = "an unsigned";
constexpr std::string_view kSigned = "a signed";

// finding is one fixed result: "No value ... is less than 0".
struct finding {
  std::string_view quantifier;  // "No" or "Every"
  std::string_view relation;
  std::string_view bound;
  unsigned cwe = 0;
};

bool isUnsignedBasic(const types::Type* t) {
  const auto* b = types::As<types::Basic>(t == nullptr ? nullptr : t->Underlying());
  return b != nullptr && (b->Info() & types::BasicInfo::IsUnsigned) != 0;
}

// isWordSized reports whether math's constant c takes the size of int and
// uint on the platform being built: math.MaxUint is math.MaxUint64 on amd64
// but math.MaxUint32 on 386.
bool isWordSized(const types::Const& c) {
  std::string_view name = c.Name();
  return name == "MaxInt" || name == "MinInt" || name == "MaxUint";
}

// isPlain reports whether every constant that e names belongs to package
// math: a literal or math.MaxUint8 is a bound as written, while a constant
// of the program's own may only happen to equal one today. math's
// word-sized constants count only when the compared value is word-sized
// too (an int or a uint): elsewhere they are a bound on one platform and
// not on another.
bool isPlain(const ast::Expr* e, const types::Info* info, bool wordSized) {
  for (const ast::Ident* id : utils::CollectIdents(e)) {
    const auto* c = types::As<types::Const>(info->ObjectOf(id));
    if (c == nullptr) continue;
    if (c->Pkg() == nullptr || c->Pkg()->Name() != "math") return false;
    if (!wordSized && isWordSized(*c)) return false;
  }
  return true;
}

bool isPlainZero(const ast::Expr* e, const types::Info* info) {
  const constant::Value* v = utils::GetConstValue(e, info);
  if (v == nullptr || (v->kind() != constant::Kind::Int && v->kind() != constant::Kind::Float)) {
    return false;
  }
  return v->Sign() == 0 && isPlain(e, info, true);
}

// matchesByValue reports whether e's constant value is bound's, with
// nothing but math's constants and literals in it.
bool matchesByValue(const ast::Expr* e, const integerBound& bound, const types::Info* info,
                    bool wordSized) {
  const constant::Value* v = utils::GetConstValue(e, info);
  const constant::Value* want = boundValue(bound);
  return v != nullptr && want != nullptr && constant::Equal(*v, *want) &&
         isPlain(e, info, wordSized);
}

// matchesByName reports whether e names bound's own constant (math.MaxInt64)
// through a selector, or is a literal spelled as its value.
bool matchesByName(const ast::Expr* e, const integerBound& bound,
                   const analysis::RuleContext& ctx) {
  if (const auto* sel = ast::As<ast::SelectorExpr>(e); sel != nullptr && sel->Sel != nullptr) {
    const types::Object* obj = ctx.TypesInfo->ObjectOf(sel->Sel);
    if (obj != nullptr && obj->Pkg() != nullptr &&
        std::string(obj->Pkg()->Path()) + "." + std::string(obj->Name()) == bound.object) {
      return true;
    }
  }
  return utils::IsIntegerLiteral(ctx, e, boundValue(bound));
}

bool matches(const ast::Expr* e, const integerBound* bound, bool wordSized,
             const analysis::RuleContext& ctx) {
  if (bound == nullptr) return false;
  if (!bound->object.empty()) return matchesByName(e, *bound, ctx);
  return matchesByValue(e, *bound, ctx.TypesInfo, wordSized);
}

// typeName is t as messages name it: without the import path before the
// package name (model.Count, not example.com/model.Count).
std::string typeName(const types::Type* t) {
  std::string s = types::TypeString(t, types::Qualifier());
  size_t slash = s.rfind('/');
  return slash == std::string::npos ? s : s.substr(slash + 1);
}

void report(const meaninglessBoundRule& rule, const ast::BinaryExpr& node,
            analysis::RuleContext& ctx, std::string_view signedness, const std::string& type,
            const finding& f) {
  std::string tail = std::string(f.quantifier) + " value of type '" + type + "' is " +
                     std::string(f.relation) + " " + std::string(f.bound) + ".";
  std::string message =
      "A meaningless comparison with a variable of " + std::string(signedness) + " type. " + tail;
  std::string verbose = "A meaningless comparison with a variable of " + std::string(signedness) +
                        " type: '" + utils::ExprToString(&node, ctx.Fset) + "'. " + tail;
  ctx.AddWarning(analysis::NewWarningAtNode(rule, node, std::move(message), kLevel)
                     .WithVerbose(std::move(verbose))
                     .WithCwe(f.cwe)
                     .Build());
}

// zeroFinding is the fixed result of comparing an unsigned value with 0:
// x < 0 and 0 > x never hold, x >= 0 and 0 <= x always do.
std::optional<finding> zeroFinding(const ast::BinaryExpr& node, const types::Info* info) {
  bool never = (node.Op == Token::LSS && isPlainZero(node.Y, info)) ||
               (node.Op == Token::GTR && isPlainZero(node.X, info));
  if (never) return finding{"No", "less than", "0", kCweNever};
  bool always = (node.Op == Token::GEQ && isPlainZero(node.Y, info)) ||
                (node.Op == Token::LEQ && isPlainZero(node.X, info));
  if (always) return finding{"Every", "greater than or equals", "0", kCweAlways};
  return std::nullopt;
}

// boundFindings lists the fixed results of comparing with the ends of the
// kind's range. The comparison is read as a < b or a <= b, with the
// operands of > and >= swapped. wordSized says whether the kind is int or
// uint.
std::vector<finding> boundFindings(const ast::BinaryExpr& node, const kindBounds& bounds,
                                   bool allUnsigned, bool wordSized,
                                   const analysis::RuleContext& ctx) {
  const ast::Expr* a = node.X;
  const ast::Expr* b = node.Y;
  if (node.Op == Token::GTR || node.Op == Token::GEQ) std::swap(a, b);
  bool strict = node.Op == Token::LSS || node.Op == Token::GTR;
  std::vector<finding> found;
  if (bounds.max != nullptr && strict && matches(a, bounds.max, wordSized, ctx)) {
    found.push_back({"No", bounds.greater, bounds.max->text, kCweNever});
  }
  if (bounds.max != nullptr && !strict && matches(b, bounds.max, wordSized, ctx)) {
    found.push_back({"Every", bounds.lessOrEqual, bounds.max->text, kCweAlways});
  }
  if (allUnsigned || bounds.min == nullptr) return found;
  if (strict && matches(b, bounds.min, wordSized, ctx)) {
    found.push_back({"No", bounds.less, bounds.min->text, kCweNever});
  }
  if (!strict && matches(a, bounds.min, wordSized, ctx)) {
    found.push_back({"Every", bounds.greaterOrEqual, bounds.min->text, kCweAlways});
  }
  return found;
}

bool isOrdering(Token op) {
  return op == Token::LSS || op == Token::GTR || op == Token::LEQ || op == Token::GEQ;
}

}  // namespace

std::unique_ptr<analysis::Rule> meaninglessBoundRule::NewRule() const {
  return std::make_unique<meaninglessBoundRule>();
}

void meaninglessBoundRule::VisitBinaryExpr(const ast::BinaryExpr& node,
                                           analysis::RuleContext& ctx) {
  // Only the orderings can have a fixed result here, so the type set of
  // every other operator's operand is never computed.
  if (ctx.TypesInfo == nullptr || !isOrdering(node.Op)) return;
  const types::Type* t = ctx.TypesInfo->TypeOf(node.X);
  if (t == nullptr) return;
  utils::TypeSet set = utils::NewTypeSet(t);
  bool allUnsigned = set.All(isUnsignedBasic);
  if (allUnsigned) {
    if (std::optional<finding> f = zeroFinding(node, ctx.TypesInfo)) {
      report(*this, node, ctx, kUnsigned, typeName(t), *f);
    }
  }
  const auto* core = types::As<types::Basic>(set.CoreType());
  if (core == nullptr) return;
  const kindBounds* bounds = boundsOf(core->Kind());
  if (bounds == nullptr) return;
  std::string_view signedness = isUnsignedBasic(core) ? kUnsigned : kSigned;
  bool wordSized = core->Kind() == types::Int || core->Kind() == types::Uint;
  for (const finding& f : boundFindings(node, *bounds, allUnsigned, wordSized, ctx)) {
    report(*this, node, ctx, signedness, typeName(t), f);
  }
}

std::unique_ptr<analysis::Rule> NewV8036Rule() { return std::make_unique<meaninglessBoundRule>(); }

}  // namespace quarlo::rules
