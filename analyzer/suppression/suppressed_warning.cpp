#include "analyzer/suppression/suppressed_warning.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "base/unicode/categories.h"
#include "base/unicode/decimal_digit.h"
#include "base/utf8/utf8.h"

namespace quarlo::suppression {
namespace {

// kExcludedCodes are the codes of messages about the analysis itself rather
// than about the code, which a later run must always show.
constexpr std::array<std::string_view, 6> kExcludedCodes = {"V001", "V003", "V004",
                                                            "V006", "V008", "V009"};

auto orderKey(const SuppressedWarning& w) {
  return std::tie(w.FileName, w.ErrorCode, w.CodeCurrent, w.Message, w.CodePrev, w.CodeNext);
}

// trimSpace removes leading and trailing white space of every script.
std::string_view trimSpace(std::string_view text) {
  size_t begin = 0;
  while (begin < text.size()) {
    base::utf8::DecodedRune r = base::utf8::DecodeRune(text, begin);
    if (!base::unicode::IsSpace(r.rune)) break;
    begin += r.size;
  }
  size_t end = begin;
  for (size_t i = begin; i < text.size();) {
    base::utf8::DecodedRune r = base::utf8::DecodeRune(text, i);
    i += r.size;
    if (!base::unicode::IsSpace(r.rune)) end = i;
  }
  return text.substr(begin, end - begin);
}

}  // namespace

bool operator<(const SuppressedWarning& a, const SuppressedWarning& b) {
  // std::string compares as unsigned bytes, so the names order byte by byte.
  return orderKey(a) < orderKey(b);
}

bool operator==(const SuppressedWarning& a, const SuppressedWarning& b) {
  return orderKey(a) == orderKey(b);
}

void sortSupressedWarnings(std::vector<SuppressedWarning>& entries) {
  std::stable_sort(entries.begin(), entries.end());
}

bool isExcludedCode(std::string_view code) {
  return std::find(kExcludedCodes.begin(), kExcludedCodes.end(), code) != kExcludedCodes.end();
}

std::string correctWarningMessage(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  char32_t previous = 0;
  bool first = true;
  for (size_t i = 0; i < message.size();) {
    base::utf8::DecodedRune r = base::utf8::DecodeRune(message, i);
    i += r.size;
    if (base::unicode::IsDecimalDigit(r.rune)) {
      out += '_';
    } else if (!base::unicode::IsSpace(r.rune) || (!first && r.rune != previous)) {
      base::utf8::AppendRune(out, r.rune);
    }
    previous = r.rune;
    first = false;
  }
  return std::string(trimSpace(out));
}

}  // namespace quarlo::suppression
