// The forms a report can be converted to.
#pragma once

#include <optional>
#include <string_view>

namespace quarlo::convert {

// Format is one form of a converted report.
enum class Format {
  kText,   // file:line:col lines for people, editors and build logs
  kSarif,  // a SARIF 2.1.0 log for code-scanning services
  kHtml,   // a self-contained page for review in a browser
};

// kFormatNames lists the names ParseFormat accepts, for help and error texts.
inline constexpr std::string_view kFormatNames = "text, sarif or html";

// ParseFormat returns the format named name (exact, lower case), or nothing.
std::optional<Format> ParseFormat(std::string_view name);

}  // namespace quarlo::convert
