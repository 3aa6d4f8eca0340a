// A sorted column of distinct pointers, 4 bytes a key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quarlo::gomodel::types {

// PointerKeys holds the sorted, distinct keys of a map whose keys are
// pointers (syntax nodes), for lookups by binary search. Nodes come from
// few regions of the address space, so the keys are kept as their low 32
// bits, in runs that share the high 32: half the memory of the pointers,
// and the maps of types.Info hold a million keys for a large module.
class PointerKeys {
 public:
  // Assign replaces the keys with keys, which must be sorted and distinct,
  // and fewer than 2^32.
  void Assign(const std::vector<uintptr_t>& keys);

  size_t size() const { return low_.size(); }
  bool empty() const { return low_.empty(); }
  // At is the i-th key; i must be below size().
  uintptr_t At(size_t i) const;
  // IndexOf is the index of key, or size() when it is not one of the keys.
  size_t IndexOf(uintptr_t key) const;

 private:
  // run is where the keys of one high half start.
  struct run {
    uint32_t high;
    uint32_t start;
  };

  std::vector<uint32_t> low_;
  std::vector<run> runs_;
};

}  // namespace quarlo::gomodel::types
