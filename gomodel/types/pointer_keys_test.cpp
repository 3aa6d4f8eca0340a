/*
 * Checks that PointerKeys gives keys back by index and finds them across differing high halves,
 * that it misses keys matching only part of stored ones, and that it handles an empty set.
 */
#include "gomodel/types/pointer_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quarlo::gomodel::types {
namespace {

// Keys in three regions of the address space, each with its own high half,
// one of them with a single key.
const std::vector<uintptr_t> kKeys = {
    0x0000'0000'0000'0010, 0x0000'0000'ffff'fff0, 0x0000'0001'0000'0000,
    0x0000'7fff'0000'0008, 0x0000'7fff'0000'0010, 0x0000'7fff'8000'0000,
};

TEST(PointerKeys, FindsEveryKeyAcrossRegions) {
  PointerKeys keys;
  keys.Assign(kKeys);
  // The six keys form three runs with high halves 0, 1 and 0x7fff. The run for high 1 starts and
  // ends at index 2, so At(2) must pick a run between two others.
  ASSERT_EQ(keys.size(), kKeys.size());
  for (size_t i = 0; i < kKeys.size(); ++i) {
    EXPECT_EQ(keys.At(i), kKeys[i]) << i;
    EXPECT_EQ(keys.IndexOf(kKeys[i]), i) << i;
  }
}

TEST(PointerKeys, MissesKeysThatShareOnlyAHalf) {
  PointerKeys keys;
  keys.Assign(kKeys);
  struct Case {
    uintptr_t key;
    const char* why;
  };
  for (const Case& c : {
           Case{0x0000'0000'0000'0008, "before the first key"},
           Case{0x0000'0000'0000'0018, "between two keys of a region"},
           Case{0x0000'0001'0000'0010, "the low half of the first key in another region"},
           Case{0x0000'0002'0000'0000, "a region without keys"},
           Case{0x0000'7fff'ffff'fff0, "after the last key"},
           Case{0x0001'7fff'0000'0008, "a low half and a high half of other keys"},
       }) {
    // A miss is reported as size(), the same value IndexOf uses for every absent key.
    EXPECT_EQ(keys.IndexOf(c.key), keys.size()) << c.why;
  }
}

TEST(PointerKeys, EmptyKeysFindNothing) {
  PointerKeys keys;
  keys.Assign({});
  EXPECT_TRUE(keys.empty());
  // With no keys size() is 0, so a miss comes back as 0.
  EXPECT_EQ(keys.IndexOf(0x10), 0u);
}

}  // namespace
}  // namespace quarlo::gomodel::types
