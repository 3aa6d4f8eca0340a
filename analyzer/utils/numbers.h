// Small number questions that rule messages and checks ask.
#pragma once

#include <string>

namespace quarlo::utils {

// NumToOrdinal returns the English ordinal of n ("1st", "12th", "23rd").
// Only 1 to 99 are supported; any other n fails the calling rule
// (analysis::RuleFailure).
std::string NumToOrdinal(int n);

// IsPowOfTwo reports whether num is 2, 4, 8, ...; 1, 0 and negative numbers
// are not.
bool IsPowOfTwo(long long num);

}  // namespace quarlo::utils
