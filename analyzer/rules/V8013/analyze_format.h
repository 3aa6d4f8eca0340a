// The argument numbers that the items of a printf format use, as V8013
// counts them.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "re2/re2.h"

namespace quarlo::rules {

// formatVerbReg is what every format item must match, from the character
// after its "%" up to and including its verb letter: flags, a width ("*",
// "[n]*" or digits), a precision (any one character, then "*", "[n]*" or
// digits), an argument index "[n]" and the verb letter.
extern const RE2 formatVerbReg;

// AnalyzeFormat returns the argument numbers (from 1) that the items of
// format use, or nullopt for a format it cannot read: a "%" with no verb
// letter after it, or an item that does not match formatVerbReg. format is
// the literal's source text, so escapes stand as written. The reading is
// looser than fmt's: a number in brackets is used as written (0 and numbers
// past the arguments included), and a precision may start with any
// character.
std::optional<std::set<int>> AnalyzeFormat(std::string_view format);

// intsToQuotedString joins numbers in decimal with ", ".
std::string intsToQuotedString(const std::vector<int>& numbers);

}  // namespace quarlo::rules
