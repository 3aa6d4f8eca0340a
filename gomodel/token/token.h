// Operations on the lexical tokens of Go, answering as go/token does.
#pragma once

#include <string>
#include <string_view>

#include "gomodel/token/token_gen.h"

namespace quarlo::gomodel::token {

// The precedence levels of operators (token.LowestPrec and friends).
inline constexpr int LowestPrec = 0;  // non-operators
inline constexpr int UnaryPrec = 6;
inline constexpr int HighestPrec = 7;

// String returns the spelling of tok: "+" for ADD, "func" for FUNC, "IDENT"
// for IDENT, and "token(N)" for numbers that name no token.
std::string String(Token tok);

// Precedence returns the binary operator precedence of tok, or LowestPrec.
int Precedence(Token tok);

// IsLiteral reports whether tok is an identifier or a basic literal.
bool IsLiteral(Token tok);
// IsOperator reports whether tok is an operator or a delimiter.
bool IsOperator(Token tok);
// IsComparison reports whether tok is a comparison operator: ==, !=, <,
// <=, > or >= (the operators of precedence 3).
bool IsComparison(Token tok);
// IsKeyword reports whether tok is a keyword.
bool IsKeyword(Token tok);

// Lookup maps an identifier to its keyword token, or IDENT.
Token Lookup(std::string_view ident);

// IsKeywordName reports whether name is a Go keyword.
bool IsKeywordName(std::string_view name);

// IsExported reports whether name starts with an upper-case letter
// (token.IsExported).
bool IsExported(std::string_view name);

}  // namespace quarlo::gomodel::token
