// Basic types behind identifiers, and type sets of the fixture's type
// parameters and parameters.
#include "analyzer/utils/type_helpers.h"

#include <gtest/gtest.h>

#include "analyzer/utils/helpers_fixture_test.h"
#include "gomodel/types/basic.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/info.h"
#include "gomodel/types/predicates.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;
using testing::Fixture;
namespace types = gomodel::types;
using types::BasicInfo;

// IsBasicTypeOf compares whole flag sets, so each constant is the exact set of the type it should
// match: byte's set for kUnsigned, and an untyped string constant's set for kUntypedString.
constexpr uint8_t kString = BasicInfo::IsString;
constexpr uint8_t kInteger = BasicInfo::IsInteger;
constexpr uint8_t kUnsigned = BasicInfo::IsInteger | BasicInfo::IsUnsigned;
constexpr uint8_t kFloat = BasicInfo::IsFloat;
constexpr uint8_t kUntypedString = BasicInfo::IsString | BasicInfo::IsUntyped;

TEST(IsBasicTypeOf, ExactFlagSetsBehindTheType) {
  Fixture fx("typed");
  struct Case {
    const char* ident;
    int occurrence;
    uint8_t flags;
    bool want;
    const char* name;
  };
  // An untyped constant's type also carries IsUntyped, so it matches only kUntypedString; a struct
  // type has no basic type behind it at all.
  const Case cases[] = {
      {"s", 0, kString, true, "a string variable"},
      {"n", 0, kString, true, "a named type defined as string"},
      {"a", 0, kString, true, "an alias of string"},
      {"ts", 0, kString, true, "a parameter constrained by ~string | ~[]byte"},
      {"tn", 0, kString, true, "a parameter constrained by a named union interface"},
      {"ti", 0, kString, false, "a parameter constrained by ~int"},
      {"ti", 0, kInteger, true, "a parameter constrained by ~int, integer flag"},
      {"untypedStr", 0, kString, false, "an untyped string constant"},
      {"untypedStr", 0, kUntypedString, true, "an untyped string constant, its own flags"},
      {"i", 0, kInteger, true, "int"},
      {"i", 0, kUnsigned, false, "int is not unsigned"},
      {"b", 0, kUnsigned, true, "byte"},
      {"b", 0, kInteger, false, "byte's set is not the plain integer one"},
      {"f", 0, kFloat, true, "float64"},
      {"pt", 0, kInteger, false, "a struct contributes nothing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsBasicTypeOf(fx.Find<ast::Ident>(c.ident, c.occurrence), fx.Ctx(), c.flags), c.want)
        << c.name;
  }
  // With no identifier, or with a context built without type information, the answer is false
  // before any lookup.
  EXPECT_FALSE(IsBasicTypeOf(nullptr, fx.Ctx(), kString));
  analysis::RuleContext untyped;
  EXPECT_FALSE(IsBasicTypeOf(fx.Find<ast::Ident>("s"), untyped, kString));
}

class TypeSets : public ::testing::Test {
 protected:
  // Looks up the type of the named identifier's first occurrence through the fixture's type info
  // and builds that type's set.
  TypeSet setOf(const char* param) const {
    return NewTypeSet(fx_.Info()->TypeOf(fx_.Find<ast::Ident>(param)));
  }
  Fixture fx_{"sets"};
};

TEST_F(TypeSets, TermsOfTypesAndConstraints) {
  struct Case {
    const char* param;
    size_t terms;
    bool empty;
  };
  // Only e is a known empty set; a, cmp and err have no terms but are unrestricted or not
  // computable, so empty stays false for them.
  const Case cases[] = {
      {"s", 2, false}, {"i", 1, false}, {"a", 0, false}, {"cmp", 0, false}, {"e", 0, true},
      {"c", 2, false}, {"d", 2, false}, {"n", 1, false}, {"pt", 1, false},  {"err", 0, false},
  };
  for (const Case& c : cases) {
    TypeSet set = setOf(c.param);
    EXPECT_EQ(set.Terms.size(), c.terms) << c.param;
    EXPECT_EQ(set.empty, c.empty) << c.param;
  }
  TypeSet s = setOf("s");
  ASSERT_EQ(s.Terms.size(), 2u);
  EXPECT_TRUE(s.Terms[0].Tilde && s.Terms[1].Tilde);
  TypeSet n = setOf("n");
  ASSERT_EQ(n.Terms.size(), 1u);
  EXPECT_FALSE(n.Terms[0].Tilde);
  // n's single term is the named type itself, not its underlying type, and it carries no tilde.
  EXPECT_EQ(n.Terms[0].Type, fx_.Info()->TypeOf(fx_.Find<ast::Ident>("n")));
  EXPECT_TRUE(NewTypeSet(nullptr).Terms.empty());
  // A null type yields no terms and is not marked empty.
  EXPECT_FALSE(NewTypeSet(nullptr).empty);
}

TEST_F(TypeSets, CoreTypes) {
  EXPECT_EQ(setOf("s").CoreType(), nullptr) << "string and []byte";
  EXPECT_EQ(setOf("a").CoreType(), nullptr) << "no terms";
  EXPECT_EQ(setOf("e").CoreType(), nullptr) << "empty set";
  EXPECT_EQ(setOf("d").CoreType(), nullptr) << "opposite channel directions";
  const auto* i = setOf("i").CoreType();
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->String(), "int");
  const auto* pt = setOf("pt").CoreType();
  ASSERT_NE(pt, nullptr);
  // The core type of a named struct is its underlying struct, since CoreType reads underlying
  // types.
  EXPECT_TRUE(types::Is<types::Struct>(pt)) << "the underlying type of Point";
  const auto* c = types::As<types::Chan>(setOf("c").CoreType());
  ASSERT_NE(c, nullptr) << "chan int | <-chan int";
  // The bidirectional channel takes the receive-only direction of the other term.
  EXPECT_EQ(c->Dir(), types::RecvOnly);
}

TEST_F(TypeSets, AllTermsSatisfy) {
  auto isString = [](const types::Type* t) { return types::IsString(t); };
  auto isInteger = [](const types::Type* t) { return types::IsInteger(t); };
  EXPECT_TRUE(setOf("i").All(isInteger));
  EXPECT_TRUE(setOf("n").All(isInteger));
  EXPECT_FALSE(setOf("s").All(isString)) << "[]byte is not a string";
  // A set without terms fails All, whatever the predicate.
  EXPECT_FALSE(setOf("a").All(isString)) << "no terms";
  EXPECT_FALSE(setOf("e").All([](const types::Type*) { return true; })) << "empty set";
  int calls = 0;
  // The counting predicate returns false on its first call, as 1 is not above 5, so d's second
  // term is never tested.
  EXPECT_FALSE(setOf("d").All([&](const types::Type*) { return ++calls > 5; }));
  EXPECT_EQ(calls, 1) << "stops at the first term that fails";
}

}  // namespace
}  // namespace quarlo::utils
