#include "base/sys/allocator.h"

#include <malloc.h>

namespace quarlo::base::sys {

void ReturnLargeBlocksWhenFreed() {
  // Setting the bound also stops the allocator from moving it.
  constexpr int kLargeBlockBytes = 128 << 10;
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

}  // namespace quarlo::base::sys
