/*
 * Answers questions about Go tokens from generated tables of spellings and precedences. Each
 * classification tests a token's number against marker values, and keyword lookup scans the
 * spellings between the keyword markers.
 */
#include "gomodel/token/token.h"

#include "base/utf8/utf8.h"

namespace quarlo::gomodel::token {
namespace {

int number(Token tok) { return static_cast<int>(tok); }

// Both bounds are exclusive, so the marker tokens themselves never fall inside a range.
bool between(Token tok, int begin, int end) { return begin < number(tok) && number(tok) < end; }

// Stops at the first range whose Lo exceeds the rune, so the ranges must be sorted by Lo without
// overlap. With Lo 10, Hi 20 and Stride 2, rune 14 is upper case and 15 is not.
bool isUpper(int rune) {
  for (const UnicodeRange& r : kUpperRanges) {
    if (rune < r.Lo) return false;
    if (rune <= r.Hi) return (rune - r.Lo) % r.Stride == 0;
  }
  return false;
}

}  // namespace

bool IsExported(std::string_view name) {
  // An empty name or an invalid first byte decodes as U+FFFD, which is not upper case.
  return isUpper(static_cast<int>(base::utf8::DecodeRune(name, 0).rune));
}

std::string String(Token tok) {
  int n = number(tok);
  // A number inside the table whose spelling is empty still prints as "token(N)".
  if (n >= 0 && n < kTokenCount && kTokenSpellings[n][0] != '\0') return kTokenSpellings[n];
  return "token(" + std::to_string(n) + ")";
}

int Precedence(Token tok) {
  int n = number(tok);
  return n >= 0 && n < kTokenCount ? kTokenPrecedences[n] : LowestPrec;
}

bool IsLiteral(Token tok) { return between(tok, kLiteralBeg, kLiteralEnd); }

bool IsOperator(Token tok) {
  return between(tok, kOperatorBeg, kOperatorEnd) || tok == Token::TILDE;
}

bool IsComparison(Token tok) {
  switch (tok) {
    case Token::EQL:
    case Token::NEQ:
    case Token::LSS:
    case Token::LEQ:
    case Token::GTR:
    case Token::GEQ:
      return true;
    default:
      return false;
  }
}

bool IsKeyword(Token tok) { return between(tok, kKeywordBeg, kKeywordEnd); }

Token Lookup(std::string_view ident) {
  for (int n = kKeywordBeg + 1; n < kKeywordEnd; ++n) {
    if (ident == kTokenSpellings[n]) return static_cast<Token>(n);
  }
  return Token::IDENT;
}

bool IsKeywordName(std::string_view name) { return Lookup(name) != Token::IDENT; }

}  // namespace quarlo::gomodel::token
