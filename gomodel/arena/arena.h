// A bump allocator for objects that live as long as one loaded module.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quarlo::gomodel::arena {

// Arena hands out memory in large blocks and frees it all at once when it is
// destroyed. Only trivially destructible objects may live in it: no destructor
// is ever run for them.
class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  Arena(Arena&&) = default;
  Arena& operator=(Arena&&) = default;

  // Allocate returns size bytes aligned to align (a power of two, at most
  // alignof(std::max_align_t)).
  void* Allocate(size_t size, size_t align) {
    size_t start = (used_ + align - 1) & ~(align - 1);
    if (current_ == nullptr || start + size > capacity_) {
      return allocateSlow(size, align);
    }
    used_ = start + size;
    return current_ + start;
  }

  // New constructs a T (default-initialised members as declared) in the arena.
  template <typename T>
  T* New() {
    static_assert(std::is_trivially_destructible_v<T>, "arena objects are never destroyed");
    return new (Allocate(sizeof(T), alignof(T))) T();
  }

  // NewArray returns n value-initialised Ts, or nullptr when n is 0.
  template <typename T>
  T* NewArray(size_t n) {
    static_assert(std::is_trivially_destructible_v<T>, "arena objects are never destroyed");
    if (n == 0) return nullptr;
    return new (Allocate(sizeof(T) * n, alignof(T))) T[n]();
  }

  // CopyString copies text into the arena and returns a view of the copy.
  std::string_view CopyString(std::string_view text) {
    if (text.empty()) return {};
    char* data = static_cast<char*>(Allocate(text.size(), 1));
    std::memcpy(data, text.data(), text.size());
    return {data, text.size()};
  }

  // Reset gives back every block but the one being filled, which is then
  // empty: the objects of the arena are gone, its memory ready for more.
  void Reset();

  // BytesAllocated is the total size of the blocks the arena holds.
  size_t BytesAllocated() const { return allocated_; }

 private:
  static constexpr size_t kBlockSize = 1 << 20;

  void* allocateSlow(size_t size, size_t align);

  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* current_ = nullptr;
  size_t used_ = 0;
  size_t capacity_ = 0;
  size_t allocated_ = 0;
};

}  // namespace quarlo::gomodel::arena
