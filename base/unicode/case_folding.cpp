/*
 * Implements simple case folding. SimpleFold steps through a code point's case orbit using an
 * exception table or the case mappings, and EqualFold compares two UTF-8 strings rune by rune with
 * those steps.
 */
#include "base/unicode/case_folding.h"

#include <algorithm>
#include <utility>

#include "base/unicode/case_mapping.h"
#include "base/unicode/tables.h"
#include "base/utf8/utf8.h"

namespace quarlo::base::unicode {

char32_t SimpleFold(char32_t r) {
  if (r > utf8::kMaxRune) return r;
  const auto& exceptions = tables::kFoldExceptions;
  auto exception = std::lower_bound(
      exceptions.begin(), exceptions.end(), r,
      [](const tables::FoldException& e, char32_t value) { return e.from < value; });
  if (exception != exceptions.end() && exception->from == r) return exception->to;
  const char32_t lower = ToLower(r);
  // 'a' has no lower case of its own, so it gives ToUpper('a'), which is 'A'.
  return lower != r ? lower : ToUpper(r);
}

namespace {

// foldEqualRunes reports whether two code points share a case orbit: it
// walks the orbit upwards from the smaller one.
bool foldEqualRunes(char32_t x, char32_t y) {
  if (x == y) return true;
  if (y < x) std::swap(x, y);
  if (y < 0x80) return x >= 'A' && x <= 'Z' && y == x + ('a' - 'A');
  char32_t r = SimpleFold(x);
  while (r != x && r < y) r = SimpleFold(r);
  return r == y;
}

}  // namespace

bool EqualFold(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const utf8::DecodedRune x = utf8::DecodeRune(a, i);
    const utf8::DecodedRune y = utf8::DecodeRune(b, j);
    if (!foldEqualRunes(x.rune, y.rune)) return false;
    i += x.size;
    j += y.size;
  }
  // Both strings must be used up, so "a" and "ab" differ.
  return i == a.size() && j == b.size();
}

}  // namespace quarlo::base::unicode
