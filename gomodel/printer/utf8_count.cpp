#include "gomodel/printer/utf8_count.h"

namespace quarlo::gomodel::printer {

namespace {

bool IsContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

// EncodedLength returns the length of the valid encoding at the start of text,
// or 1 when text does not start with one.
size_t EncodedLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 1;
  }
  if (text.size() < length) return 1;
  const auto second = static_cast<unsigned char>(text[1]);
  if (second < low || second > high) return 1;
  for (size_t i = 2; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) return 1;
  }
  return length;
}

}  // namespace

int RuneCount(std::string_view text) {
  int count = 0;
  while (!text.empty()) {
    const size_t n = static_cast<unsigned char>(text[0]) < 0x80 ? 1 : EncodedLength(text);
    text.remove_prefix(n);
    ++count;
  }
  return count;
}

}  // namespace quarlo::gomodel::printer
