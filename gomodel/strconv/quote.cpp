#include "gomodel/strconv/quote.h"

#include <algorithm>

namespace quarlo::gomodel::strconv {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// decode reads one UTF-8 sequence at s[i]; it returns its length and the
// code point, or length 1 and a negative code point for an invalid byte.
int decode(std::string_view s, size_t i, int32_t& r) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  unsigned char c = b(0);
  auto cont = [&](size_t k) { return i + k < s.size() && (b(k) & 0xC0) == 0x80; };
  r = -1;
  if (c < 0x80) {
    r = c;
    return 1;
  }
  if (c >= 0xC2 && c <= 0xDF && cont(1)) {
    r = (c & 0x1F) << 6 | (b(1) & 0x3F);
    return 2;
  }
  if (c >= 0xE0 && c <= 0xEF && cont(1) && cont(2)) {
    int32_t v = (c & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    if (v < 0x800 || (v >= 0xD800 && v <= 0xDFFF)) return 1;
    r = v;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4 && cont(1) && cont(2) && cont(3)) {
    int32_t v = (c & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
    if (v < 0x10000 || v > 0x10FFFF) return 1;
    r = v;
    return 4;
  }
  return 1;
}

void appendHex(std::string& out, uint32_t v, int digits) {
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(v >> shift) & 15];
}

}  // namespace

bool IsPrint(char32_t r) {
  const PrintableRange* end = kPrintableRanges + kPrintableRangeCount;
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
    int32_t r;
    int n = decode(s, i, r);
    if (r < 0) {
      out += "\\x";
      appendHex(out, static_cast<unsigned char>(s[i]), 2);
      i += 1;
      continue;
    }
    if (r == '"' || r == '\\') {
      out += '\\';
      out += static_cast<char>(r);
    } else if (IsPrint(static_cast<char32_t>(r))) {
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
