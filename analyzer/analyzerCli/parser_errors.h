// Texts for the parser's own failures: unknown commands and flags, missing
// flag values, values that do not convert.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>

namespace quarlo::analyzerCli {

// describeParseError returns the text shown for a failure of the parser over
// the command tree of root.
std::string describeParseError(const CLI::ParseError& error, const CLI::App& root);

// flagNeedsValueText is the text for a flag given without a value, such as
// "--threads".
std::string flagNeedsValueText(std::string_view flag);

// flagNeedsIntegerText is the text for a value of an integer flag that is not
// a decimal number or does not fit an int.
std::string flagNeedsIntegerText(std::string_view flag, std::string_view value);

}  // namespace quarlo::analyzerCli
