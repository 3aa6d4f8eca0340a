/*
 * Decodes one UTF-8 sequence into a code point and its byte length, returning {0, 0} for a bad
 * lead or continuation byte, truncation, an overlong form, a surrogate or a value past U+10FFFF,
 * and encodes a code point back into one to four bytes.
 */
#include "analyzer/utils/utf8.h"

namespace quarlo::utils {

Utf8Rune DecodeUtf8(std::string_view text, size_t at) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(at);
  const size_t len = b0 < 0x80           ? 1
                     : (b0 >> 5) == 0x6  ? 2
                     : (b0 >> 4) == 0xE  ? 3
                     : (b0 >> 3) == 0x1E ? 4
                                         : 0;
  if (len == 0 || at + len > text.size()) return {0, 0};
  if (len == 1) return {b0, 1};
  // The lead byte keeps its low 7 - len bits, e.g. 0xC3 0xA9 gives len 2, cp = 0xC3 & 0x1F = 0x03,
  // then (0x03 << 6) | 0x29 = 0xE9.
  char32_t cp = b0 & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return {0, 0};
    cp = (cp << 6) | (byte(at + k) & 0x3F);
  }
  // kMin, indexed by length, is the smallest code point that needs that many bytes; anything below
  // it is an overlong form, such as 0xC0 0x80 for NUL.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
  return {cp, len};
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (codePoint >> 18));
    out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace quarlo::utils
