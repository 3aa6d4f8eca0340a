// Reading Go string and rune literals back into their values, as
// strconv.Unquote does.
#include <optional>
#include <string>
#include <string_view>

#include "base/utf8/utf8.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::gomodel::strconv {
namespace {

// unquotedChar is one character of a quoted literal: its value, whether it
// stands for a code point to encode in UTF-8 rather than for a single byte,
// and how many bytes of the literal it took.
struct unquotedChar {
  char32_t value = 0;
  bool multibyte = false;
  size_t size = 0;
};

std::optional<char32_t> unhex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

char32_t simpleEscape(char c) {
  switch (c) {
    case 'a':
      return '\a';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case 'v':
      return '\v';
    case '\\':
      return '\\';
    default:
      return 0;
  }
}

// hexEscape reads the digits of \x, \u or \U that start at s[at].
std::optional<unquotedChar> hexEscape(std::string_view s, size_t at, char kind) {
  const size_t digits = kind == 'x' ? 2 : kind == 'u' ? 4 : 8;
  if (s.size() - at < digits) return std::nullopt;
  char32_t v = 0;
  for (size_t j = 0; j < digits; ++j) {
    auto x = unhex(s[at + j]);
    if (!x) return std::nullopt;
    v = v << 4 | *x;
  }
  if (kind == 'x') return unquotedChar{v, false, 2 + digits};  // one byte, maybe not UTF-8
  if (v > base::utf8::kMaxRune || (v >= 0xD800 && v <= 0xDFFF)) return std::nullopt;
  return unquotedChar{v, true, 2 + digits};
}

// octalEscape reads the two digits that follow the first one, s[at - 1].
std::optional<unquotedChar> octalEscape(std::string_view s, size_t at) {
  char32_t v = s[at - 1] - '0';
  if (s.size() - at < 2) return std::nullopt;
  for (size_t j = 0; j < 2; ++j) {
    if (s[at + j] < '0' || s[at + j] > '7') return std::nullopt;
    v = v << 3 | static_cast<char32_t>(s[at + j] - '0');
  }
  if (v > 255) return std::nullopt;
  return unquotedChar{v, false, 4};
}

// unquoteChar reads the character at the start of s inside a literal
// quoted with quote, as strconv.UnquoteChar does.
std::optional<unquotedChar> unquoteChar(std::string_view s, char quote) {
  if (s.empty()) return std::nullopt;
  const unsigned char c = s[0];
  if (c == quote && (quote == '\'' || quote == '"')) return std::nullopt;
  if (c >= 0x80) {
    base::utf8::DecodedRune decoded = base::utf8::DecodeRune(s, 0);
    return unquotedChar{decoded.rune, true, decoded.size};
  }
  if (c != '\\') return unquotedChar{c, false, 1};
  if (s.size() <= 1) return std::nullopt;
  const char kind = s[1];
  if (char32_t simple = simpleEscape(kind); simple != 0) return unquotedChar{simple, false, 2};
  switch (kind) {
    case 'x':
    case 'u':
    case 'U':
      return hexEscape(s, 2, kind);
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
      return octalEscape(s, 2);
    case '\'':
    case '"':
      if (kind != quote) return std::nullopt;
      return unquotedChar{static_cast<char32_t>(kind), false, 2};
    default:
      return std::nullopt;
  }
}

std::string withoutCarriageReturns(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != '\r') out += c;
  }
  return out;
}

// plainBody is the body of a literal without escapes or line feeds, when
// Go takes it as it stands: valid UTF-8 in double quotes, one valid
// character in single quotes.
std::optional<std::string> plainBody(std::string_view s, size_t end, char quote) {
  std::string_view head = s.substr(0, end);
  if (head.find('\\') != std::string_view::npos || head.find('\n') != std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view body = s.substr(1, end - 2);
  if (quote == '"') {
    for (size_t i = 0; i < body.size();) {
      base::utf8::DecodedRune decoded = base::utf8::DecodeRune(body, i);
      if (decoded.rune == base::utf8::kRuneError && decoded.size == 1) return std::nullopt;
      i += decoded.size;
    }
    return std::string(body);
  }
  base::utf8::DecodedRune decoded = base::utf8::DecodeRune(body, 0);
  bool valid =
      decoded.size == body.size() && !(decoded.rune == base::utf8::kRuneError && decoded.size == 1);
  if (!valid) return std::nullopt;
  return std::string(body);
}

}  // namespace

std::optional<std::string> Unquote(std::string_view s) {
  if (s.size() < 2) return std::nullopt;
  const char quote = s[0];
  if (quote != '"' && quote != '\'' && quote != '`') return std::nullopt;
  size_t close = s.find(quote, 1);
  if (close == std::string_view::npos) return std::nullopt;
  const size_t end = close + 1;  // past the first closing quote, before escapes are read
  if (quote == '`') {
    if (end != s.size()) return std::nullopt;
    return withoutCarriageReturns(s.substr(1, end - 2));
  }
  if (auto plain = plainBody(s, end, quote)) {
    if (end != s.size()) return std::nullopt;
    return plain;
  }
  std::string out;
  size_t at = 1;
  while (at < s.size() && s[at] != quote) {
    if (s[at] == '\n') return std::nullopt;
    auto c = unquoteChar(s.substr(at), quote);
    if (!c) return std::nullopt;
    at += c->size;
    if (c->value < 0x80 || !c->multibyte) {
      out += static_cast<char>(c->value);
    } else {
      base::utf8::AppendRune(out, c->value);
    }
    if (quote == '\'') break;
  }
  if (at >= s.size() || s[at] != quote || at + 1 != s.size()) return std::nullopt;
  return out;
}

}  // namespace quarlo::gomodel::strconv
