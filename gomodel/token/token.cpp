#include "gomodel/token/token.h"

namespace quarlo::gomodel::token {
namespace {

int number(Token tok) { return static_cast<int>(tok); }

bool between(Token tok, int begin, int end) { return begin < number(tok) && number(tok) < end; }

// firstRune decodes the first UTF-8 sequence of s; -1 when it is not valid.
int firstRune(std::string_view s) {
  if (s.empty()) return -1;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(0);
  if (b0 < 0x80) return b0;
  int length = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 0;
  if (length == 0 || b0 > 0xF4 || s.size() < static_cast<size_t>(length)) return -1;
  int rune = b0 & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return -1;
    rune = (rune << 6) | (byte(i) & 0x3F);
  }
  static constexpr int kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (rune < kMinimum[length] || rune > 0x10FFFF || (rune >= 0xD800 && rune <= 0xDFFF)) return -1;
  return rune;
}

bool isUpper(int rune) {
  for (const UnicodeRange& r : kUpperRanges) {
    if (rune < r.Lo) return false;
    if (rune <= r.Hi) return (rune - r.Lo) % r.Stride == 0;
  }
  return false;
}

}  // namespace

bool IsExported(std::string_view name) {
  int rune = firstRune(name);
  return rune >= 0 && isUpper(rune);
}

std::string String(Token tok) {
  int n = number(tok);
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

bool IsKeyword(Token tok) { return between(tok, kKeywordBeg, kKeywordEnd); }

Token Lookup(std::string_view ident) {
  for (int n = kKeywordBeg + 1; n < kKeywordEnd; ++n) {
    if (ident == kTokenSpellings[n]) return static_cast<Token>(n);
  }
  return Token::IDENT;
}

bool IsKeywordName(std::string_view name) { return Lookup(name) != Token::IDENT; }

}  // namespace quarlo::gomodel::token
