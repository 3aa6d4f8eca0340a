#include "base/unicode/categories.h"

#include <algorithm>
#include <span>

#include "base/unicode/tables.h"

namespace quarlo::base::unicode {
namespace {

bool inRanges(std::span<const tables::StrideRange> ranges, char32_t r) {
  auto range = std::lower_bound(
      ranges.begin(), ranges.end(), r,
      [](const tables::StrideRange& range, char32_t value) { return range.last < value; });
  return range != ranges.end() && range->first <= r && (r - range->first) % range->stride == 0;
}

}  // namespace

bool IsLetter(char32_t r) { return inRanges(tables::kLetterRanges, r); }

bool IsNumber(char32_t r) { return inRanges(tables::kNumberRanges, r); }

bool IsUpper(char32_t r) { return inRanges(tables::kUpperRanges, r); }

bool IsLower(char32_t r) { return inRanges(tables::kLowerRanges, r); }

}  // namespace quarlo::base::unicode
