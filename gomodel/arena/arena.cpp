#include "gomodel/arena/arena.h"

#include <cstdint>

namespace quarlo::gomodel::arena {

void* Arena::allocateSlow(size_t size, size_t align) {
  // An allocation larger than a quarter block gets a block of its own, so that
  // the rest of the current block is not wasted.
  if (size + align > kBlockSize / 4) {
    auto block = std::make_unique_for_overwrite<std::byte[]>(size + align);
    std::byte* base = block.get();
    allocated_ += size + align;
    blocks_.push_back(std::move(block));
    auto address = reinterpret_cast<uintptr_t>(base);
    return base + (((address + align - 1) & ~(align - 1)) - address);
  }
  blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(kBlockSize));
  current_ = blocks_.back().get();
  capacity_ = kBlockSize;
  allocated_ += kBlockSize;
  used_ = size;
  return current_;
}

void Arena::Reset() {
  std::unique_ptr<std::byte[]> kept;
  for (auto& block : blocks_) {
    if (block.get() == current_) kept = std::move(block);
  }
  blocks_.clear();
  allocated_ = 0;
  used_ = 0;
  if (kept != nullptr) {
    blocks_.push_back(std::move(kept));
    allocated_ = capacity_;
  } else {
    current_ = nullptr;
    capacity_ = 0;
  }
}

}  // namespace quarlo::gomodel::arena
