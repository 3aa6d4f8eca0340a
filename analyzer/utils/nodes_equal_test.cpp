// Tree equality over fixture code loaded through the front end: identifiers
// by object, literals by spelling, positions by presence, comments by slot.
#include "analyzer/utils/nodes_equal.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "analyzer/utils/astutil_fixture_test.h"
#include "gomodel/arena/arena.h"
#include "gomodel/ast/schema.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;
using testing::FindFunc;
using testing::FixturePackage;
using testing::UseArgs;

// The root import path of the fixture packages. The kindsa and kindsb packages sit below it.
constexpr const char* kRoot = "example.com/astutil";

// Each case holds a fixture name and the expected answers under both identifier rules. casePair
// uses the same name to find the two nodes.
struct equalCase {
  std::string name;
  bool equal;       // under NodesEqual
  bool sameObject;  // under NodesEqualConsiderSameObject
};

// PrintTo lets gtest show a case by its name alone in failure messages.
void PrintTo(const equalCase& c, std::ostream* os) { *os << c.name; }

// casePair returns the two nodes that the fixture case name compares.
std::pair<const ast::Node*, const ast::Node*> casePair(const std::string& name) {
  const auto& pkg = FixturePackage(kRoot);
  if (name.starts_with("expr_")) {
    // expr_ cases compare the first two expressions that UseArgs gathers from the body of the
    // function named after the case.
    std::vector<const ast::Expr*> args = UseArgs(*FindFunc(pkg, name).first->Body);
    if (args.size() < 2) throw std::runtime_error(name + " has fewer than two operands");
    return {args[0], args[1]};
  }
  if (name.starts_with("stmt_")) {
    // stmt_ cases compare the first two statements of that function's body.
    const ast::BlockStmt* body = FindFunc(pkg, name).first->Body;
    if (body->List.size() < 2) throw std::runtime_error(name + " has fewer than two statements");
    return {body->List[0], body->List[1]};
  }
  // Any other name compares the types of two type declarations named after it with suffixes 1 and
  // 2, such as commentText1 and commentText2. These may sit in any file of the package.
  const ast::Expr* types[2] = {nullptr, nullptr};
  for (const ast::File* file : pkg.Syntax) {
    ast::Preorder(file, [&](const ast::Node* n) {
      const auto* spec = ast::As<ast::TypeSpec>(n);
      if (spec == nullptr) return;
      for (int i = 0; i < 2; ++i) {
        if (spec->Name->Name == name + std::to_string(i + 1)) types[i] = spec->Type;
      }
    });
  }
  // A missing declaration throws, so a renamed fixture fails the case instead of comparing absent
  // nodes.
  if (types[0] == nullptr || types[1] == nullptr) throw std::runtime_error("no types " + name);
  return {types[0], types[1]};
}

class NodesEqualCase : public ::testing::TestWithParam<equalCase> {};

TEST_P(NodesEqualCase, ComparesBothWaysUnderBothIdentifierRules) {
  const equalCase& c = GetParam();
  // Each pair is compared in both orders, so equality must not depend on which tree comes first.
  auto [a, b] = casePair(c.name);
  const auto* info = FixturePackage(kRoot).TypesInfo;
  EXPECT_EQ(NodesEqual(a, b, info), c.equal);
  EXPECT_EQ(NodesEqual(b, a, info), c.equal);
  EXPECT_EQ(NodesEqualConsiderSameObject(a, b, info), c.sameObject);
  EXPECT_EQ(NodesEqualConsiderSameObject(b, a, info), c.sameObject);
}

// The last argument names each instance after its case. A case that is equal under NodesEqual but
// not under NodesEqualConsiderSameObject, such as expr_twoLoopCounters, holds distinct objects
// with the same name and identical types. commentText against commentMissing shows that a
// comment's text is ignored but an empty comment slot is not.
INSTANTIATE_TEST_SUITE_P(
    Fixture, NodesEqualCase,
    ::testing::Values(
        equalCase{"expr_sameLocal", true, true}, equalCase{"expr_twoLoopCounters", true, false},
        equalCase{"expr_intAndInt64", false, false}, equalCase{"expr_nil", true, true},
        equalCase{"expr_trueFalse", false, false}, equalCase{"expr_paren", false, false},
        equalCase{"expr_swapped", false, false}, equalCase{"expr_lessAndLessEqual", false, false},
        equalCase{"expr_hexAndDecimal", false, false}, equalCase{"expr_runeAndInt", false, false},
        equalCase{"expr_floatSpelling", false, false},
        equalCase{"expr_rawAndInterpreted", false, false},
        equalCase{"expr_intAndFloat", false, false}, equalCase{"expr_layout", true, true},
        equalCase{"expr_ellipsis", false, false}, equalCase{"expr_calls", true, true},
        equalCase{"expr_composite", true, true}, equalCase{"expr_compositeDiffers", false, false},
        equalCase{"expr_funcLits", true, false}, equalCase{"expr_selector", true, true},
        equalCase{"expr_selectorField", false, false},
        equalCase{"expr_identAndSelector", false, false},
        equalCase{"expr_sliceThreeIndex", false, false},
        equalCase{"stmt_blankAssign", false, false}, equalCase{"stmt_incAndDec", false, false},
        equalCase{"stmt_addAndSubAssign", false, false}, equalCase{"stmt_sameAssign", true, true},
        equalCase{"stmt_varParen", false, false}, equalCase{"stmt_varSame", true, false},
        equalCase{"commentText", true, false}, equalCase{"commentMissing", false, false},
        equalCase{"resultParen", false, false}, equalCase{"resultSame", true, true}),
    [](const ::testing::TestParamInfo<equalCase>& info) { return info.param.name; });

TEST(NodesEqual, AbsentNodesEqualOnlyEachOther) {
  auto [a, b] = casePair("expr_calls");
  const auto* info = FixturePackage(kRoot).TypesInfo;
  EXPECT_TRUE(NodesEqual(nullptr, nullptr, info));
  EXPECT_TRUE(NodesEqualConsiderSameObject(nullptr, nullptr, info));
  // A present node never equals an absent one, under either rule and in either position.
  EXPECT_FALSE(NodesEqual(a, nullptr, info));
  EXPECT_FALSE(NodesEqual(nullptr, b, info));
  EXPECT_FALSE(NodesEqualConsiderSameObject(a, nullptr, info));
  EXPECT_FALSE(NodesEqualConsiderSameObject(nullptr, b, info));
}

TEST(NodesEqual, WithoutTypeInformationIdentifiersMatchNothing) {
  auto [x1, x2] = casePair("expr_sameLocal");
  // Without Info every identifier lacks an object, so the predicate rejects it, even x1 against
  // itself.
  EXPECT_FALSE(NodesEqual(x1, x2, nullptr));
  EXPECT_FALSE(NodesEqual(x1, x1, nullptr));
  EXPECT_FALSE(NodesEqualConsiderSameObject(x1, x1, nullptr));
  // Code without identifiers needs no type information.
  auto [lit1, lit2] = casePair("expr_hexAndDecimal");
  // Literals compare by spelling and reach no predicate, so lit1 still equals itself without Info.
  EXPECT_TRUE(NodesEqual(lit1, lit1, nullptr));
  EXPECT_FALSE(NodesEqual(lit1, lit2, nullptr));
}

TEST(NodesEqual, ThePackageClauseNameHasNoObject) {
  const ast::File* file = FixturePackage(kRoot).Syntax.at(0);
  const auto* info = FixturePackage(kRoot).TypesInfo;
  // The package clause name has no object, so it does not even equal itself.
  EXPECT_FALSE(NodesEqual(file->Name, file->Name, info));
  EXPECT_FALSE(NodesEqualConsiderSameObject(file->Name, file->Name, info));
}

TEST(EqualInternal, AnAbsentListDiffersFromAnEmptyOne) {
  gomodel::arena::Arena arena;
  // call builds a call to an unnamed identifier. Its argument list is either absent or present but
  // empty, and sameName accepts every identifier pair.
  auto call = [&arena](bool argsPresent) {
    auto* c = ast::NewNode<ast::CallExpr>(arena);
    c->Fun = ast::NewNode<ast::Ident>(arena);
    c->Args = ast::List<ast::Expr>(nullptr, 0, argsPresent);
    return c;
  };
  auto sameName = [](const ast::Ident&, const ast::Ident&) { return true; };
  EXPECT_TRUE(EqualInternal(call(false), call(false), sameName));
  EXPECT_TRUE(EqualInternal(call(true), call(true), sameName));
  // ListPresent is checked before the sizes, so an absent list differs from an empty one although
  // both hold zero items.
  EXPECT_FALSE(EqualInternal(call(false), call(true), sameName));
  EXPECT_FALSE(EqualInternal(call(true), call(false), sameName));
}

// byName matches identifiers by spelling alone, so that code of two packages
// can be compared node for node.
bool byName(const ast::Ident& x, const ast::Ident& y) { return x.Name == y.Name; }

// The next test is only as thorough as kindsa's coverage of the node table, so this test checks
// that every kind except the Bad ones appears.
TEST(EqualInternal, TheKindsFixtureCoversEveryKindOfTheNodeTable) {
  const ast::File* file = FixturePackage("example.com/astutil/kindsa").Syntax.at(0);
  std::set<ast::NodeKind> seen;
  ast::Preorder(file, [&seen](const ast::Node* n) { seen.insert(n->kind()); });
  for (const ast::KindInfo& kind : ast::AllKinds()) {
    if (kind.Name.starts_with("Bad")) continue;  // the parser makes them only for broken code
    EXPECT_TRUE(seen.contains(kind.Kind)) << kind.Name << " is missing from kindsa";
  }
}

TEST(EqualInternal, EveryKindIsComparedWhateverTheLayoutAndCommentTexts) {
  const ast::File* a = FixturePackage("example.com/astutil/kindsa").Syntax.at(0);
  const ast::File* b = FixturePackage("example.com/astutil/kindsb").Syntax.at(0);
  // The two files must be equal as a whole. After that, each declaration must equal only its
  // counterpart at the same index, which shows that the declarations really differ and that no
  // match passes vacuously.
  EXPECT_TRUE(EqualInternal(a, b, byName));
  ASSERT_EQ(a->Decls.size(), b->Decls.size());
  for (size_t i = 0; i < a->Decls.size(); ++i) {
    for (size_t j = 0; j < b->Decls.size(); ++j) {
      EXPECT_EQ(EqualInternal(a->Decls[i], b->Decls[j], byName), i == j)
          << "declarations " << i << " and " << j;
    }
  }
}

TEST(EqualInternal, NodesOfEveryKindInTheFixtureEqualThemselves) {
  const ast::File* file = FixturePackage("example.com/astutil/kindsa").Syntax.at(0);
  ast::Preorder(file, [](const ast::Node* n) {
    // Every node of every kind must equal itself, which runs each kind's fields through
    // equalField.
    EXPECT_TRUE(EqualInternal(n, n, byName)) << ast::KindName(n->kind());
  });
}

TEST(EqualInternal, IdentifiersGoToThePredicateAtEveryLevel) {
  auto [a, b] = casePair("expr_layout");
  int calls = 0;
  // The predicate runs once for each identifier pair the walk reaches, nested ones included.
  EXPECT_TRUE(EqualInternal(a, b, [&calls](const ast::Ident& x, const ast::Ident& y) {
    ++calls;
    return x.Name == y.Name;
  }));
  // f, a and b in f() + a*(b-1).
  EXPECT_EQ(calls, 3);
  // A predicate that rejects every pair fails the whole comparison as soon as one identifier is
  // reached.
  EXPECT_FALSE(EqualInternal(a, b, [](const ast::Ident&, const ast::Ident&) { return false; }));
}

// chain builds x + (x + (... innermost x)) with depth operators, the shape
// of long generated expressions.
const ast::Expr* chain(gomodel::arena::Arena& arena, int depth, gomodel::token::Token innermost) {
  // right starts as the innermost identifier. Each pass wraps it as the Y operand of a new
  // BinaryExpr, so the result nests depth operators deep.
  ast::Expr* right = ast::NewNode<ast::Ident>(arena);
  for (int i = 0; i < depth; ++i) {
    auto* bin = ast::NewNode<ast::BinaryExpr>(arena);
    bin->X = ast::NewNode<ast::Ident>(arena);
    // Only the first, innermost operator can differ. Two chains built with different innermost
    // tokens therefore differ only at the bottom.
    bin->Op = i == 0 ? innermost : gomodel::token::Token::ADD;
    bin->Y = right;
    right = bin;
  }
  return right;
}

TEST(EqualInternal, DeepTreesNeedNoDeepStack) {
  gomodel::arena::Arena arena;
  // A recursive walk would use one call frame per level here. comparison's explicit pending stack
  // keeps the thread stack flat instead.
  constexpr int kDepth = 1'000'000;
  const ast::Expr* a = chain(arena, kDepth, gomodel::token::Token::ADD);
  const ast::Expr* b = chain(arena, kDepth, gomodel::token::Token::ADD);
  const ast::Expr* c = chain(arena, kDepth, gomodel::token::Token::SUB);
  EXPECT_TRUE(EqualInternal(a, b, byName));
  // c differs only in its innermost operator, so the walk has to reach the deepest level to return
  // false.
  EXPECT_FALSE(EqualInternal(a, c, byName));
}

}  // namespace
}  // namespace quarlo::utils
