#include "analyzer/rules/V8018/V8018.h"

#include "analyzer/analysis/warning_builder.h"
#include "gomodel/token/token.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
using gomodel::token::Token;

constexpr int kLevel = 1;
constexpr unsigned kCweAlwaysTrue = 571;   // != math.NaN() always holds
constexpr unsigned kCweAlwaysFalse = 570;  // every other comparison never does
constexpr const char* kMessage =
    "Comparison with 'math.NaN()' is meaningless. Use 'math.IsNaN()' function instead.";

// isNaNCall reports whether e is a call spelt math.NaN(...). The spelling is
// what is looked at, not the package behind the name.
bool isNaNCall(const ast::Expr* e) {
  const auto* call = ast::As<ast::CallExpr>(e);
  if (call == nullptr) return false;
  const auto* sel = ast::As<ast::SelectorExpr>(call->Fun);
  if (sel == nullptr || sel->Sel == nullptr || sel->Sel->Name != "NaN") return false;
  const auto* pkg = ast::As<ast::Ident>(sel->X);
  return pkg != nullptr && pkg->Name == "math";
}

}  // namespace

std::unique_ptr<analysis::Rule> nanComparisonRule::NewRule() const {
  return std::make_unique<nanComparisonRule>();
}

void nanComparisonRule::VisitBinaryExpr(const ast::BinaryExpr& node, analysis::RuleContext& ctx) {
  if (!gomodel::token::IsComparison(node.Op) || !(isNaNCall(node.X) || isNaNCall(node.Y))) return;
  unsigned cwe = node.Op == Token::NEQ ? kCweAlwaysTrue : kCweAlwaysFalse;
  ctx.AddWarning(analysis::NewWarningAtNode(*this, node, kMessage, kLevel).WithCwe(cwe).Build());
}

std::unique_ptr<analysis::Rule> NewV8018Rule() { return std::make_unique<nanComparisonRule>(); }

}  // namespace quarlo::rules
