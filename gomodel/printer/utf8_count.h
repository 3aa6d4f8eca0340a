// Counting characters the way Go counts runes.
#pragma once

#include <string_view>

namespace quarlo::gomodel::printer {

// RuneCount returns the number of UTF-8 encoded characters in text; every byte
// that does not start a valid, shortest-form encoding counts as one character.
int RuneCount(std::string_view text);

}  // namespace quarlo::gomodel::printer
