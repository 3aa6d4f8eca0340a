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

bool IsSpace(char32_t r) {
  // White_Space is small and stable, so it is written out rather than
  // generated: these are the code points of Go's unicode.White_Space table.
  switch (r) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return r >= 0x2000 && r <= 0x200A;
  }
}

}  // namespace quarlo::base::unicode
