// The duration text of progress and completion messages.
#pragma once

#include <chrono>
#include <string>

namespace quarlo::utils {

// GetTimeString renders duration with two-digit fields and only the units that
// are needed: "07ms", "01s 500ms", "01m01s00ms", "03h02m05s09ms". The caller
// rounds to whole milliseconds; a negative duration renders as "00ms".
std::string GetTimeString(std::chrono::milliseconds duration);

}  // namespace quarlo::utils
