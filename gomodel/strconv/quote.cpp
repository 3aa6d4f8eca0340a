/*
 * Quotes text Go-style: Quote decodes the input rune by rune, copies printable runes as their
 * original bytes and escapes the rest. IsPrint answers by binary search over kPrintableRanges,
 * which must be sorted by Lo and have no overlaps.
 */
#include "gomodel/strconv/quote.h"

#include <algorithm>

#include "base/utf8/utf8.h"

namespace quarlo::gomodel::strconv {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void appendHex(std::string& out, uint32_t v, int digits) {
  // Writes exactly digits hex digits, most significant first and zero-padded; for example, 0xE9
  // with 4 digits gives "00e9".
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(v >> shift) & 15];
}

}  // namespace

bool IsPrint(char32_t r) {
  const PrintableRange* end = kPrintableRanges + kPrintableRangeCount;
  // upper_bound finds the first range that starts above r, so r is printable only when the range
  // just before it reaches r.
  const PrintableRange* it =
      std::upper_bound(kPrintableRanges, end, r,
                       [](char32_t v, const PrintableRange& range) { return v < range.Lo; });
  return it != kPrintableRanges && r <= (it - 1)->Hi;
}

std::string Quote(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  for (size_t i = 0; i < s.size();) {
    const base::utf8::DecodedRune decoded = base::utf8::DecodeRune(s, i);
    const char32_t r = decoded.rune;
    const size_t n = decoded.size;
    // The size-1 test separates an undecodable byte from a literal U+FFFD, which decodes from
    // three bytes and is handled like any other rune.
    if (r == base::utf8::kRuneError && n == 1) {
      out += "\\x";
      appendHex(out, static_cast<unsigned char>(s[i]), 2);
      i += 1;
      continue;
    }
    // Quote and backslash are printable, so they must be escaped before the IsPrint test.
    if (r == '"' || r == '\\') {
      out += '\\';
      out += static_cast<char>(r);
    } else if (IsPrint(r)) {
      out.append(s.substr(i, n));
    } else {
      switch (r) {
        case '\a':
          out += "\\a";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\v':
          out += "\\v";
          break;
        default:
          if (r < ' ' || r == 0x7F) {
            out += "\\x";
            appendHex(out, static_cast<uint32_t>(r), 2);
          } else if (r < 0x10000) {
            out += "\\u";
            appendHex(out, static_cast<uint32_t>(r), 4);
          } else {
            out += "\\U";
            appendHex(out, static_cast<uint32_t>(r), 8);
          }
      }
    }
    i += n;
  }
  out += '"';
  return out;
}

}  // namespace quarlo::gomodel::strconv
