// Limits on the shape of settings text, checked before the TOML parser sees it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quarlo::config {

// The TOML library builds one table per key part and walks the finished tree
// recursively: a dotted key or a table header of some tens of thousands of
// parts overflows the stack. Its own nesting bound covers arrays and inline
// tables only, not the parts of keys, so settings text is measured first.
// Real settings files use keys of at most four parts and nest a few levels;
// the limits are far above that and far below what exhausts a stack.

// kMaxSettingsTextSize bounds a settings text in bytes. Key lookups in the
// parser grow with the number of tables already made, so the cost of a text
// can grow with the square of its length; a megabyte still parses in about a
// second, and a real settings file is a few kilobytes.
inline constexpr size_t kMaxSettingsTextSize = size_t{1} << 20;

// kMaxKeyParts bounds the parts of one key, dotted or in a table header.
inline constexpr size_t kMaxKeyParts = 128;

// kMaxNestingDepth bounds the depth of the tree that the text describes: on the
// way to a value, every part of the header and of the keys, and every array
// around it, counts one level.
inline constexpr size_t kMaxNestingDepth = 256;

// TextLimitViolation says where a text first went past a limit.
struct TextLimitViolation {
  size_t line = 0;  // 1-based
  std::string reason;
};

// CheckSettingsTextLimits scans text once, without recursion, and reports the
// first key with too many parts or the first place nested too deep. Strings
// and comments are skipped; text that is not valid TOML is left for the
// parser to explain, and never makes the scan fail by itself.
std::optional<TextLimitViolation> CheckSettingsTextLimits(std::string_view text);

}  // namespace quarlo::config
