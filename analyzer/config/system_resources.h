// What the machine offers the process: processors and memory.
#pragma once

#include <cstdint>
#include <optional>

namespace quarlo::config {

// AvailableProcessors returns the number of logical processors the process
// may run on, at least 1.
int AvailableProcessors();

// TotalPhysicalMemory returns the machine's memory in bytes, or nothing when
// it cannot be determined.
std::optional<uint64_t> TotalPhysicalMemory();

}  // namespace quarlo::config
