// A tolerant comparison of two names, for rules that look for names that
// differ by a slip of the keyboard.
#pragma once

#include <cstdint>
#include <string_view>

namespace quarlo::utils {

// AreSimilarVarStringsConfig holds the tolerances of AreSimilarVarStrings.
struct AreSimilarVarStringsConfig {
  // MaxDiffSubstringLength is the number of differing bytes that is always
  // tolerated.
  int64_t MaxDiffSubstringLength = 2;
  // MaxDiffRatio is the largest tolerated share of differing bytes, relative
  // to the longer name.
  float MaxDiffRatio = 0.4f;
  // IgnoreRegister compares the word parts in lower case.
  bool IgnoreRegister = true;
  // IgnoreNumbers drops numbers from the names before comparing.
  bool IgnoreNumbers = false;
  // GeneralizeNumbers counts two ASCII digits at the same place as equal.
  bool GeneralizeNumbers = true;
};

// GetDefaultAreSimilarVarStringsConfig returns the tolerances that
// AreSimilarVarStrings uses when it is given none.
AreSimilarVarStringsConfig GetDefaultAreSimilarVarStringsConfig();

// AreSimilarVarStrings reports whether varA and varB name nearly the same
// thing. Both are split at "." into chains, which must be equally long; each
// pair of links is compared by the word parts of SplitNameIntoParts, byte
// by byte, and fails when it differs in more than MaxDiffSubstringLength
// bytes and in more than MaxDiffRatio of the longer link's part bytes.
// "item1" and "item2" are similar, and so are "userID" and "UserId";
// "maxWidth" and "maxHeight" are not.
bool AreSimilarVarStrings(
    std::string_view varA, std::string_view varB,
    const AreSimilarVarStringsConfig& config = GetDefaultAreSimilarVarStringsConfig());

}  // namespace quarlo::utils
