#include "gomodel/types/node_map.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quarlo::gomodel::types {
namespace {

// The reader adds entries in tree order, which is not address order, and
// may record a node twice; lookups see the sorted entries and the later
// value.
TEST(NodeMap, FindsEveryEntryAddedInAnyOrderAndKeepsTheLaterOfTwo) {
  int nodes[6];
  NodeMap<const int*, std::string> m;
  m.Add(&nodes[4], "four");
  m.Add(&nodes[1], "one");
  m.Add(&nodes[3], "three");
  m.Add(&nodes[1], "one again");
  m.Add(&nodes[0], "zero");
  m.Seal();

  EXPECT_EQ(m.size(), 4u);
  struct Case {
    const int* key;
    const char* want;  // nullptr: no entry
  };
  for (const Case& c :
       {Case{&nodes[0], "zero"}, Case{&nodes[1], "one again"}, Case{&nodes[2], nullptr},
        Case{&nodes[3], "three"}, Case{&nodes[4], "four"}, Case{&nodes[5], nullptr}}) {
    auto it = m.find(c.key);
    if (c.want == nullptr) {
      EXPECT_EQ(it, m.end()) << c.key - nodes;
      EXPECT_FALSE(m.contains(c.key));
      EXPECT_THROW(m.at(c.key), std::out_of_range);
    } else {
      ASSERT_NE(it, m.end()) << c.key - nodes;
      EXPECT_EQ(it->second, c.want);
      EXPECT_EQ(m.at(c.key), c.want);
    }
  }
}

// Entries added after a seal join those sealed before, and win over them.
TEST(NodeMap, SealingAgainKeepsTheEarlierEntries) {
  int nodes[3];
  NodeMap<const int*, std::string> m;
  m.Add(&nodes[2], "two");
  m.Add(&nodes[0], "zero");
  m.Seal();
  m.Add(&nodes[1], "one");
  m.Add(&nodes[2], "two again");
  m.Seal();

  std::vector<std::pair<const int*, std::string>> got(m.begin(), m.end());
  std::vector<std::pair<const int*, std::string>> want = {
      {&nodes[0], "zero"}, {&nodes[1], "one"}, {&nodes[2], "two again"}};
  EXPECT_EQ(got, want);
}

TEST(NodeMap, EmptyMapFindsNothing) {
  int node = 0;
  NodeMap<const int*, int> m;
  m.Seal();
  EXPECT_TRUE(m.empty());
  EXPECT_EQ(m.find(&node), m.end());
}

}  // namespace
}  // namespace quarlo::gomodel::types
