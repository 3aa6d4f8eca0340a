/*
 * Warns when a unary +, -, ^ or ! is applied to an operand that, once parentheses are removed,
 * applies the same operator again. VisitUnaryExpr first asks verdictFor for a phrase, which also
 * drops every other operator. It then checks the inner operator and builds a short message plus a
 * verbose one that quotes both the operator and the whole expression. Both are reported at level 2
 * with no CWE.
 */
#include "analyzer/rules/V8021/V8021.h"

#include <string>

#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/node_text.h"
#include "gomodel/strconv/quote.h"
#include "gomodel/token/token.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
using gomodel::token::Token;

constexpr int kLevel = 2;

// verdictFor says what applying op twice does, or nullptr when a repeated
// op is not looked at: receive and address-of are meaningful twice.
const char* verdictFor(Token op) {
  switch (op) {
    case Token::ADD:
      return "is meaningless";
    case Token::SUB:
    case Token::XOR:
    case Token::NOT:
      return "reverses the result";
    default:
      return nullptr;
  }
}

}  // namespace

std::unique_ptr<analysis::Rule> doubledUnaryOperatorRule::NewRule() const {
  return std::make_unique<doubledUnaryOperatorRule>();
}

void doubledUnaryOperatorRule::VisitUnaryExpr(const ast::UnaryExpr& outer,
                                              analysis::RuleContext& ctx) {
  const char* verdict = verdictFor(outer.Op);
  if (verdict == nullptr) return;
  // Unparen is why !(!ok) matches as well as !!ok. Only the immediate operand is examined.
  const auto* inner = ast::As<ast::UnaryExpr>(ast::Unparen(outer.X));
  if (inner == nullptr || inner->Op != outer.Op) return;

  // Quote wraps the operator's text in double quotes, so - becomes "-" in the message.
  std::string op = gomodel::strconv::Quote(gomodel::token::String(outer.Op));
  std::string expression = gomodel::strconv::Quote(utils::NodeToString(&outer, ctx.Fset));
  // For - -x this gives "Using the "-" unary operator several times reverses the result." The
  // verbose form adds "in the "- -x" expression" before the verdict.
  std::string message = "Using the " + op + " unary operator several times " + verdict + ".";
  std::string verbose = "Using the " + op + " unary operator several times in the " + expression +
                        " expression " + verdict + ".";
  ctx.AddWarning(analysis::NewWarningAtNode(*this, outer, std::move(message), kLevel)
                     .WithVerbose(std::move(verbose))
                     .Build());
}

std::unique_ptr<analysis::Rule> NewV8021Rule() {
  return std::make_unique<doubledUnaryOperatorRule>();
}

}  // namespace quarlo::rules
