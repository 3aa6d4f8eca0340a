// Running a deeply recursive computation on a thread with a large stack.
#pragma once

#include <cstddef>
#include <functional>

namespace quarlo::gomodel::snapshot {

// kLargeStackBytes is reserved for the reader: a tree is read recursively and
// may nest up to TreeDecoder::kMaxDepth levels. Only the pages touched are
// ever backed by memory.
inline constexpr size_t kLargeStackBytes = size_t{1} << 30;

// RunOnLargeStack runs fn on a new thread with a stack of kLargeStackBytes and
// waits for it; when no such thread can be made, it runs fn on the caller's.
void RunOnLargeStack(const std::function<void()>& fn);

}  // namespace quarlo::gomodel::snapshot
