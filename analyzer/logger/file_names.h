// The names of the files that the analyzer keeps in its state directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarlo::logger {

// getShortSHA1 returns the first 7 lower-case hex digits of the SHA-1 digest of
// text in lower case, so that paths differing only in case share one name.
// Empty when no digest can be computed.
std::optional<std::string> getShortSHA1(std::string_view text);

// logFileName returns "<base name of projectRoot>_<short hash of projectRoot>.log".
std::optional<std::string> logFileName(const std::string& projectRoot);

// buildJsonFileName returns "<base name of outputBase without its extension>_<short
// hash of outputBase>.<fileFormat>".
std::optional<std::string> buildJsonFileName(const std::string& outputBase,
                                             const std::string& fileFormat);

// baseName returns the last element of path after lexical cleaning; empty for
// the root directory.
std::string baseName(const std::string& path);

}  // namespace quarlo::logger
