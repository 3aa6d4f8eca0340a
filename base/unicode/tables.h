// The Unicode tables behind the character classes and case mappings, taken
// from Go's unicode package by gen/ (tables_gen.cpp holds the data).
#pragma once

#include <cstdint>
#include <span>

namespace quarlo::base::unicode::tables {

// StrideRange holds the code points first, first + stride, ..., up to last.
struct StrideRange {
  char32_t first;
  char32_t last;
  char32_t stride;
};

// kUpperLower as a delta of a CaseRange marks a run that alternates upper
// case (even offsets from lo) and lower case (odd offsets).
inline constexpr int32_t kUpperLower = 0x110000;

// CaseRange is one entry of Go's unicode.CaseRanges: the code points lo to
// hi map to upper and lower case by adding the deltas.
struct CaseRange {
  char32_t lo;
  char32_t hi;
  int32_t upperDelta;
  int32_t lowerDelta;
};

// FoldException is a code point whose simple case fold is not its lower case
// (or, when it has none, its upper case), as for the members of case orbits
// of three or more (k, K, U+212A KELVIN SIGN).
struct FoldException {
  char32_t from;
  char32_t to;
};

// The classes of Go's unicode.IsLetter, IsNumber, IsUpper and IsLower,
// sorted and disjoint.
extern const std::span<const StrideRange> kLetterRanges;
extern const std::span<const StrideRange> kNumberRanges;
extern const std::span<const StrideRange> kUpperRanges;
extern const std::span<const StrideRange> kLowerRanges;

// Go's unicode.CaseRanges, sorted by lo.
extern const std::span<const CaseRange> kCaseRanges;

// The exceptions of Go's unicode.SimpleFold, sorted by from.
extern const std::span<const FoldException> kFoldExceptions;

}  // namespace quarlo::base::unicode::tables
