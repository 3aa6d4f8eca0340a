#include "base/unicode/case_mapping.h"

#include <algorithm>

#include "base/unicode/tables.h"

namespace quarlo::base::unicode {
namespace {

char32_t mapCase(char32_t r, bool upper) {
  const auto& ranges = tables::kCaseRanges;
  auto range = std::lower_bound(
      ranges.begin(), ranges.end(), r,
      [](const tables::CaseRange& range, char32_t value) { return range.hi < value; });
  if (range == ranges.end() || range->lo > r) return r;
  const int32_t delta = upper ? range->upperDelta : range->lowerDelta;
  if (delta == tables::kUpperLower) {
    // Upper case sits at the even offsets of such a run, lower case at the
    // odd ones, so the mapping only sets or clears the offset's low bit.
    const char32_t offset = (r - range->lo) & ~char32_t{1};
    return range->lo + (upper ? offset : offset | 1);
  }
  return static_cast<char32_t>(static_cast<int32_t>(r) + delta);
}

}  // namespace

char32_t ToUpper(char32_t r) {
  if (r < 0x80) return r >= 'a' && r <= 'z' ? r - ('a' - 'A') : r;
  return mapCase(r, true);
}

char32_t ToLower(char32_t r) {
  if (r < 0x80) return r >= 'A' && r <= 'Z' ? r + ('a' - 'A') : r;
  return mapCase(r, false);
}

}  // namespace quarlo::base::unicode
