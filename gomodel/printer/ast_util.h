// Small questions about syntax nodes and tokens that the layout rules ask.
#pragma once

#include <string_view>

#include "gomodel/ast/ast.h"
#include "gomodel/token/token.h"

namespace quarlo::gomodel::printer {

using ast::As;

// KindOf is the kind of n, Invalid for nullptr.
inline ast::NodeKind KindOf(const ast::Node* n) {
  return n == nullptr ? ast::NodeKind::Invalid : n->kind();
}

// PosOf and EndOf are n's source range, NoPos for nullptr.
inline token::Pos PosOf(const ast::Node* n) { return n == nullptr ? token::NoPos : n->Pos(); }
inline token::Pos EndOf(const ast::Node* n) { return n == nullptr ? token::NoPos : n->End(); }

// OpSpelling is the source spelling of an operator or keyword token; empty
// for numbers that name no token.
inline std::string_view OpSpelling(token::Token tok) {
  const int n = static_cast<int>(tok);
  return n >= 0 && n < token::kTokenCount ? token::kTokenSpellings[n] : std::string_view();
}

// OpPrecedence is the binary precedence of tok (0 for non-operators).
inline int OpPrecedence(token::Token tok) { return token::Precedence(tok); }

// StripParensAlways removes every enclosing pair of parentheses.
inline const ast::Expr* StripParensAlways(const ast::Expr* x) {
  while (const auto* p = As<ast::ParenExpr>(x)) x = p->X;
  return x;
}

// DeclKeyword is the keyword that starts d, ILLEGAL for a bad declaration.
inline token::Token DeclKeyword(const ast::Decl* d) {
  if (const auto* g = As<ast::GenDecl>(d)) return g->Tok;
  if (ast::Is<ast::FuncDecl>(d)) return token::Token::FUNC;
  return token::Token::ILLEGAL;
}

}  // namespace quarlo::gomodel::printer
