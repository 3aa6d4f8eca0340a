// The user-level settings file, written from the built-in template on first use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarlo::config {

// DefaultAnalysisThreads picks the thread count written into the template:
// one per logical processor, fewer when memory allows only one per 2 GiB.
int DefaultAnalysisThreads(int processors, std::optional<uint64_t> memoryBytes);

// FillTemplate replaces every thread-count placeholder of text by threads.
std::string FillTemplate(std::string_view text, int threads);

// BuildUserLevelTomlConfig writes the user-level settings file from text into
// the first candidate directory when no file is there. It never replaces an
// existing file, never leaves a partial one, and ignores every failure: the
// run then goes on without a user level.
void BuildUserLevelTomlConfig(std::string_view text);

}  // namespace quarlo::config
