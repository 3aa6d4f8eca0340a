#include "analyzer/rules/V8015/V8015.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/numbers.h"
#include "gomodel/token/token.h"
#include "gomodel/types/info.h"
#include "gomodel/types/object.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;
using gomodel::token::Token;

constexpr int kLevel = 1;
constexpr unsigned kCwe = 480;
constexpr const char* kMessage =
    "Suspicious use of the bitwise XOR operator '^'. The exponentiation operation may have been "
    "intended here.";

// constIdentValue is the value of the constant id denotes, when it is an
// integer that fits in 64 bits.
std::optional<int64_t> constIdentValue(const ast::Ident* id, const types::Info* info) {
  if (id == nullptr || info == nullptr) return std::nullopt;
  const auto* c = types::As<types::Const>(info->ObjectOf(id));
  if (c == nullptr || c->Val() == nullptr) return std::nullopt;
  if (c->Val()->kind() != types::constant::Kind::Int) return std::nullopt;
  return c->Val()->Int64Val();
}

// decimalValue parses text as a whole decimal integer: hexadecimal text,
// digit separators, rune and float spellings give nothing.
std::optional<int64_t> decimalValue(std::string_view text) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v, 10);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return v;
}

// operandValue is the integer an operand of ^ is written as: a constant
// named directly or through a selector, or a decimal literal. Only the
// spelling of a literal counts, so 0x10 is not taken for 16.
std::optional<int64_t> operandValue(const ast::Expr* e, const types::Info* info) {
  if (const auto* id = ast::As<ast::Ident>(e)) return constIdentValue(id, info);
  if (const auto* sel = ast::As<ast::SelectorExpr>(e)) return constIdentValue(sel->Sel, info);
  if (const auto* lit = ast::As<ast::BasicLit>(e)) return decimalValue(lit->Value);
  return std::nullopt;
}

// looksLikePower reports whether base ^ exp reads as a power: 2 squared,
// 2 to an even exponent whose half is a power of two (4, 8, 16, ...), or
// 10 to anything.
bool looksLikePower(int64_t base, int64_t exp) {
  if (base == 10) return true;
  if (base != 2) return false;
  return exp == 2 || (exp % 2 == 0 && utils::IsPowOfTwo(exp / 2));
}

}  // namespace

std::unique_ptr<analysis::Rule> xorAsPowerRule::NewRule() const {
  return std::make_unique<xorAsPowerRule>();
}

void xorAsPowerRule::VisitBinaryExpr(const ast::BinaryExpr& node, analysis::RuleContext& ctx) {
  if (node.Op != Token::XOR) return;
  std::optional<int64_t> left = operandValue(node.X, ctx.TypesInfo);
  std::optional<int64_t> right = operandValue(node.Y, ctx.TypesInfo);
  if (left.value_or(0) == 0 || right.value_or(0) == 0) return;
  if (!looksLikePower(*left, *right)) return;
  ctx.AddWarning(analysis::NewWarningAtNode(*this, node, kMessage, kLevel).WithCwe(kCwe).Build());
}

std::unique_ptr<analysis::Rule> NewV8015Rule() { return std::make_unique<xorAsPowerRule>(); }

}  // namespace quarlo::rules
