// Texts for the parser's own failures: unknown commands and flags, missing
// flag values, values that do not convert.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace quarlo::analyzerCli {

// describeParseError returns the text shown for a failure of the parser over
// the command tree of root.
std::string describeParseError(const CLI::ParseError& error, const CLI::App& root);

}  // namespace quarlo::analyzerCli
