/*
 * Splits each sorted key into two 32-bit halves. Assign stores every low half in low_ and starts a
 * run in runs_ wherever the high half changes. At rebuilds key i from the run that covers i.
 * IndexOf binary-searches runs_ for the high half, then that run's slice of low_ for the low half.
 */
#include "gomodel/types/pointer_keys.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace quarlo::gomodel::types {
namespace {

// Widening to 64 bits first keeps the shift by 32 defined where uintptr_t has 32 bits.
uint32_t highOf(uintptr_t key) { return static_cast<uint32_t>(static_cast<uint64_t>(key) >> 32); }

uint32_t lowOf(uintptr_t key) { return static_cast<uint32_t>(key); }

}  // namespace

void PointerKeys::Assign(const std::vector<uintptr_t>& keys) {
  if (keys.size() > UINT32_MAX) throw std::length_error("PointerKeys: 2^32 keys or more");
  std::vector<uint32_t> low(keys.size());
  std::vector<run> runs;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (runs.empty() || runs.back().high != highOf(keys[i])) {
      runs.push_back({highOf(keys[i]), static_cast<uint32_t>(i)});
    }
    low[i] = lowOf(keys[i]);
  }
  runs.shrink_to_fit();
  // Both vectors are built in locals and moved in last, so a failed allocation leaves the previous
  // keys in place.
  low_ = std::move(low);
  runs_ = std::move(runs);
}

uintptr_t PointerKeys::At(size_t i) const {
  // The last run that starts at i or before.
  auto r = std::upper_bound(runs_.begin(), runs_.end(), i,
                            [](size_t index, const run& x) { return index < x.start; });
  uint64_t high = std::prev(r)->high;
  return static_cast<uintptr_t>(high << 32 | low_[i]);
}

size_t PointerKeys::IndexOf(uintptr_t key) const {
  uint32_t high = highOf(key);
  // Because the keys are sorted, runs_ ascends by high half and the low halves within one run
  // ascend too, which both binary searches here rely on.
  auto r = std::lower_bound(runs_.begin(), runs_.end(), high,
                            [](const run& x, uint32_t h) { return x.high < h; });
  if (r == runs_.end() || r->high != high) return size();
  auto first = low_.begin() + r->start;
  auto last = std::next(r) == runs_.end() ? low_.end() : low_.begin() + std::next(r)->start;
  auto it = std::lower_bound(first, last, lowOf(key));
  return it != last && *it == lowOf(key) ? static_cast<size_t>(it - low_.begin()) : size();
}

}  // namespace quarlo::gomodel::types
