// Identifiers and dotted selector names of fixture expressions.
#include "analyzer/utils/idents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analyzer/utils/helpers_fixture_test.h"

namespace quarlo::utils {
namespace {

using ::testing::ElementsAre;
namespace ast = gomodel::ast;
using testing::Fixture;
using ::testing::IsEmpty;

// namesOf turns the pointer list into names so that ElementsAre compares strings in the order
// CollectIdents returned them.
std::vector<std::string> namesOf(const std::vector<const ast::Ident*>& idents) {
  std::vector<std::string> names;
  for (const ast::Ident* id : idents) names.emplace_back(id->Name);
  return names;
}

TEST(CollectIdents, EveryIdentifierInSourceOrder) {
  Fixture fx("idents");
  // The callee comes first, then the selector's base and field, which is the source order of the
  // preorder walk.
  EXPECT_THAT(namesOf(CollectIdents(fx.Find<ast::CallExpr>("x2(a.f)"))),
              ElementsAre("x2", "a", "f"));
  // The index operand i counts like any other identifier under the selector.
  EXPECT_THAT(namesOf(CollectIdents(fx.Find<ast::SelectorExpr>("arr[i].f"))),
              ElementsAre("arr", "i", "f"));
  EXPECT_THAT(CollectIdents(nullptr), IsEmpty());
  Fixture lits("constants");
  // A literal holds no identifiers, so the list is empty rather than an error.
  EXPECT_THAT(CollectIdents(lits.Find<ast::BasicLit>("10")), IsEmpty());
}

TEST(CollectIdentNames, NamesOnce) {
  Fixture fx("transposed");
  // b is kept once and the literal 1 adds nothing; the set's ordering puts a before b.
  EXPECT_THAT(CollectIdentNames(fx.Find<ast::BinaryExpr>("a < b+1")), ElementsAre("a", "b"));
  EXPECT_THAT(CollectIdentNames(nullptr), IsEmpty());
}

TEST(CollectIdentNamesWithSelExpr, AddsTheDottedNameOfEverySelector) {
  Fixture fx("idents");
  struct Case {
    const char* expr;
    std::set<std::string> want;
  };
  // Each case lists the plain names plus one dotted name per selector; arr[i].f's dotted name
  // includes the index operand i.
  const Case cases[] = {
      {"a.b.c", {"a", "b", "c", "a.b", "a.b.c"}},
      {"arr[i].f", {"arr", "i", "f", "arr.i.f"}},
      {"x2(a.f)", {"x2", "a", "f", "a.f"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CollectIdentNamesWithSelExpr(fx.Find<ast::Expr>(c.expr)), c.want) << c.expr;
  }
}

TEST(CollectSelExprName, JoinsEveryIdentifierInside) {
  Fixture fx("idents");
  EXPECT_EQ(CollectSelExprName(fx.Find<ast::SelectorExpr>("a.b.c")), "a.b.c");
  EXPECT_EQ(CollectSelExprName(fx.Find<ast::SelectorExpr>("a.b")), "a.b");
  EXPECT_EQ(CollectSelExprName(fx.Find<ast::SelectorExpr>("arr[i].f")), "arr.i.f");
  // A null selector yields no identifiers to join, hence the empty string.
  EXPECT_EQ(CollectSelExprName(nullptr), "");
}

}  // namespace
}  // namespace quarlo::utils
