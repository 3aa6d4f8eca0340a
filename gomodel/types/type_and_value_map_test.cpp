/*
 * Checks the type-and-value map using addresses taken from static arrays. Later additions for a
 * key replace earlier ones, a second seal merges with the first, and an empty sealed map finds
 * nothing. Lookups through find, contains and TypeOf, and iteration over the whole map, are
 * checked against one table of expectations.
 */
#include "gomodel/types/type_and_value_map.h"

#include <gtest/gtest.h>

#include <vector>

namespace quarlo::gomodel::types {
namespace {

// Stand-ins: the map only stores and compares these pointers.
alignas(8) char exprs[6][8];
alignas(8) char typeObjects[3][8];
alignas(8) char valueObjects[3][8];

// Rows of one array have ascending addresses, so expr(0) through expr(5) sort in index order; the
// iteration checks rely on this.
const ast::Expr* expr(int i) { return reinterpret_cast<const ast::Expr*>(exprs[i]); }
const Type* type(int i) { return reinterpret_cast<const Type*>(typeObjects[i]); }
const constant::Value* value(int i) {
  return reinterpret_cast<const constant::Value*>(valueObjects[i]);
}

// The entries come in tree order, two of them twice; every lookup, the
// type-only lookup and the iteration see the later entry of a key with its
// own mode and constant value.
TEST(TypeAndValueMap, KeepsEachEntrysModeTypeAndValueInAnyOrder) {
  TypeAndValueMap m;
  m.Add(expr(4), TypeAndValue(TypeAndValue::kValue, type(0), value(0)));
  m.Add(expr(1), TypeAndValue(TypeAndValue::kType, type(1), nullptr));
  // An entry with a constant value, replaced by one without.
  m.Add(expr(3), TypeAndValue(TypeAndValue::kValue, type(1), value(2)));
  // This later kVoid entry has no type and no constant, so case 3 expects value(2) to be gone.
  m.Add(expr(3), TypeAndValue(TypeAndValue::kVoid, nullptr, nullptr));
  m.Add(expr(1), TypeAndValue(TypeAndValue::kValue | TypeAndValue::kAddressable, type(2), nullptr));
  // expr(0) is added last but still comes first when iterating.
  m.Add(expr(0), TypeAndValue(TypeAndValue::kValue, type(2), value(1)));
  m.Seal();

  struct Case {
    int key;
    bool present;
    uint8_t mode;
    const Type* type;
    const constant::Value* value;
  };
  const std::vector<Case> cases = {
      {0, true, TypeAndValue::kValue, type(2), value(1)},
      {1, true, TypeAndValue::kValue | TypeAndValue::kAddressable, type(2), nullptr},
      {2, false, 0, nullptr, nullptr},
      {3, true, TypeAndValue::kVoid, nullptr, nullptr},
      {4, true, TypeAndValue::kValue, type(0), value(0)},
      {5, false, 0, nullptr, nullptr},
  };
  // Six additions cover four distinct expressions.
  EXPECT_EQ(m.size(), 4u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto it = m.find(expr(c.key));
    // found is seeded with the opposite answer, so the check proves that TypeOf writes it.
    bool found = !c.present;
    EXPECT_EQ(m.TypeOf(expr(c.key), &found), c.type);
    EXPECT_EQ(found, c.present);
    EXPECT_EQ(m.contains(expr(c.key)), c.present);
    if (!c.present) {
      EXPECT_EQ(it, m.end());
      continue;
    }
    ASSERT_NE(it, m.end());
    EXPECT_EQ(it->first, expr(c.key));
    EXPECT_EQ(it->second.Mode(), c.mode);
    EXPECT_EQ(it->second.Type(), c.type);
    EXPECT_EQ(it->second.Value(), c.value);
  }
  std::vector<const ast::Expr*> keys;
  std::vector<const constant::Value*> values;
  for (const auto& [e, tv] : m) {
    keys.push_back(e);
    values.push_back(tv.Value());
  }
  // Iteration runs in address order, not in the order of the Add calls.
  EXPECT_EQ(keys, (std::vector<const ast::Expr*>{expr(0), expr(1), expr(3), expr(4)}));
  EXPECT_EQ(values, (std::vector<const constant::Value*>{value(1), nullptr, nullptr, value(0)}));
}

// Entries added after a seal join those sealed before, constant values
// included, and win over them.
TEST(TypeAndValueMap, SealingAgainKeepsTheEarlierEntriesAndTheirValues) {
  TypeAndValueMap m;
  m.Add(expr(2), TypeAndValue(TypeAndValue::kValue, type(0), value(0)));
  m.Add(expr(4), TypeAndValue(TypeAndValue::kValue, type(1), value(1)));
  m.Seal();
  m.Add(expr(1), TypeAndValue(TypeAndValue::kValue, type(2), value(2)));
  // This replaces the sealed expr(4): its type becomes type(2) and value(1) is dropped, while
  // expr(2) keeps value(0) from the first seal.
  m.Add(expr(4), TypeAndValue(TypeAndValue::kType, type(2), nullptr));
  m.Seal();

  std::vector<const ast::Expr*> keys;
  std::vector<const Type*> types;
  std::vector<const constant::Value*> values;
  for (const auto& [e, tv] : m) {
    keys.push_back(e);
    types.push_back(tv.Type());
    values.push_back(tv.Value());
  }
  EXPECT_EQ(keys, (std::vector<const ast::Expr*>{expr(1), expr(2), expr(4)}));
  EXPECT_EQ(types, (std::vector<const Type*>{type(2), type(0), type(2)}));
  EXPECT_EQ(values, (std::vector<const constant::Value*>{value(2), value(0), nullptr}));
}

TEST(TypeAndValueMap, EmptyMapFindsNothing) {
  TypeAndValueMap m;
  // Sealing with nothing pending still leaves a usable empty map.
  m.Seal();
  EXPECT_TRUE(m.empty());
  EXPECT_EQ(m.find(expr(0)), m.end());
  EXPECT_EQ(m.begin(), m.end());
}

}  // namespace
}  // namespace quarlo::gomodel::types
