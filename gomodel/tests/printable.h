// A test's check that text from outside reached it in a form safe to print.
#pragma once

#include <string_view>

#include "base/utf8/utf8.h"

namespace quarlo::gomodel::tests {

// Printable says whether text is valid UTF-8 without control characters other
// than line feeds and tabs.
inline bool Printable(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    base::utf8::DecodedRune r = base::utf8::DecodeRune(text, at);
    if (r.rune == base::utf8::kRuneError && r.size == 1) return false;
    bool control = r.rune < 0x20 || (r.rune >= 0x7f && r.rune <= 0x9f);
    if (control && r.rune != '\n' && r.rune != '\t') return false;
    at += r.size;
  }
  return true;
}

}  // namespace quarlo::gomodel::tests
