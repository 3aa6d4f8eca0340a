/*
 * Renders text as a double-quoted Go string literal, one UTF-8 sequence at a time. The quote and
 * the backslash get a backslash, printable code points are copied as their original bytes, other
 * code points go through appendEscaped, and undecodable bytes become \xNN one byte at a time.
 */
#include "analyzer/utils/go_quote.h"

#include <cstdint>
#include <cstdio>

#include "analyzer/utils/utf8.h"

namespace quarlo::utils {
namespace {

// isPrintable approximates Go's strconv.IsPrint: letters, marks, numbers,
// punctuation, symbols and the ASCII space. Control, format, separator and
// private-use code points are escaped.
bool isPrintable(char32_t cp) {
  // Any code point outside these ranges counts as printable, unassigned ones included.
  if (cp < 0x20 || (cp >= 0x7F && cp <= 0xA0)) return false;
  if (cp == 0xAD || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200F)) return false;
  if (cp >= 0x2028 && cp <= 0x202F) return false;
  if ((cp >= 0x205F && cp <= 0x206F) || cp == 0x3000 || cp == 0xFEFF) return false;
  if ((cp >= 0xE000 && cp <= 0xF8FF) || (cp >= 0xFFF9 && cp <= 0xFFFB)) return false;
  if (cp == 0xFFFE || cp == 0xFFFF || cp >= 0xF0000) return false;
  return true;
}

void appendEscaped(std::string& out, char32_t cp) {
  char buffer[16];
  switch (cp) {
    case '\a':
      out += "\\a";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\v':
      out += "\\v";
      return;
    default:
      break;
  }
  if (cp < 0x80) {
    std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned>(cp));
  } else if (cp <= 0xFFFF) {
    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(cp));
  } else {
    std::snprintf(buffer, sizeof buffer, "\\U%08x", static_cast<unsigned>(cp));
  }
  out += buffer;
}

}  // namespace

std::string GoQuote(std::string_view text) {
  std::string out = "\"";
  // The reservation covers the quotes and unescaped text; escapes grow the string further.
  out.reserve(text.size() + 2);
  for (size_t i = 0; i < text.size();) {
    auto [cp, len] = DecodeUtf8(text, i);
    // A length of zero marks an invalid sequence; one byte is escaped and skipped, so decoding
    // starts again at the next byte.
    if (len == 0) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02x", static_cast<unsigned char>(text[i]));
      out += buffer;
      ++i;
      continue;
    }
    if (cp == '"' || cp == '\\') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (isPrintable(cp)) {
      out.append(text.substr(i, len));
    } else {
      appendEscaped(out, cp);
    }
    i += len;
  }
  out += '"';
  return out;
}

}  // namespace quarlo::utils
