// The process-wide settings of the C library's allocator.
#pragma once

namespace quarlo::base::sys {

// ReturnLargeBlocksWhenFreed has the allocator map every block of 128 KiB or
// more on its own and give it back to the system when it is freed. By
// default the allocator raises that bound to the largest block freed so
// far, so that after the first large table is freed the next ones come from
// the heap, whose freed pages stay resident between live ones: reading a
// module then keeps the scratch space of its largest function body as part
// of the process's size to the end. Call it first thing in main.
void ReturnLargeBlocksWhenFreed();

}  // namespace quarlo::base::sys
