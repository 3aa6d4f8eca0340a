// The loop-counter helpers over the fixture's forloops.go, read through the
// real front end.
#include "analyzer/rules/rulesUtils/forStmtRuleUtils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analysis/loop_facts.h"
#include "analyzer/analysis/walker.h"
#include "gomodel/frontendRunner/runner.h"
#include "gomodel/packages/packages.h"
#include "gomodel/printer/printer.h"
#include "tests/testutil/process.h"

namespace quarlo::rules::rulesUtils {
namespace {

namespace ast = gomodel::ast;
using ::testing::ElementsAreArray;

// Module loads analyzer/rules/rulesUtils/testdata/forloops once per process.
const gomodel::packages::LoadedModule& Module() {
  static std::shared_ptr<gomodel::packages::LoadedModule> module = [] {
    gomodel::frontendRunner::CancelToken cancel;
    auto result = gomodel::frontendRunner::LoadModule(
        testutil::BinPath("quarlo-golang-frontend"),
        testutil::SourcePath("analyzer/rules/rulesUtils/testdata/forloops"), cancel,
        [](std::string_view) {});
    if (result.Err != nullptr) ADD_FAILURE() << result.Err->Error();
    return std::shared_ptr<gomodel::packages::LoadedModule>(std::move(result.Module));
  }();
  if (module == nullptr) throw std::runtime_error("the forloops fixture did not load");
  return *module;
}

const gomodel::packages::Package& Package() {
  for (const gomodel::packages::Package* pkg : Module().Pkgs) {
    if (pkg->PkgPath == "example.com/forloops" && pkg->TypesInfo != nullptr) return *pkg;
  }
  throw std::runtime_error("no fixture package example.com/forloops with type information");
}

const ast::File& File() {
  if (Package().Syntax.size() != 1) throw std::runtime_error("the fixture has one file");
  return *Package().Syntax[0];
}

const ast::FuncDecl& Func(std::string_view name) {
  for (const ast::Decl* decl : File().Decls) {
    const auto* fn = ast::As<ast::FuncDecl>(decl);
    if (fn != nullptr && fn->Name->Name == name) return *fn;
  }
  throw std::runtime_error("no fixture function " + std::string(name));
}

// forOf is the index-th for statement of the function fn, in source order.
const ast::ForStmt& forOf(std::string_view fn, size_t index) {
  std::vector<const ast::ForStmt*> fors;
  ast::Preorder(&Func(fn), [&fors](const ast::Node* n) {
    if (const auto* stmt = ast::As<ast::ForStmt>(n)) fors.push_back(stmt);
  });
  if (index >= fors.size()) throw std::runtime_error("no such loop in " + std::string(fn));
  return *fors[index];
}

// identOf is the occurrence-th (from 0) identifier named name in fn.
const ast::Ident& identOf(std::string_view fn, std::string_view name, int occurrence) {
  const ast::Ident* found = nullptr;
  int seen = 0;
  ast::Preorder(&Func(fn), [&](const ast::Node* n) {
    const auto* id = ast::As<ast::Ident>(n);
    if (found == nullptr && id != nullptr && id->Name == name && seen++ == occurrence) found = id;
  });
  if (found == nullptr) throw std::runtime_error("no identifier " + std::string(name));
  return *found;
}

// ident is an identifier of the fixture named by its function, its name and
// which occurrence of that name it is.
struct ident {
  std::string fn;
  std::string name;
  int occurrence;
  const ast::Ident& node() const { return identOf(fn, name, occurrence); }
};

std::vector<std::string> names(const std::vector<const ast::Ident*>& ids) {
  std::vector<std::string> out;
  for (const ast::Ident* id : ids) out.emplace_back(id->Name);
  return out;
}

std::unique_ptr<analysis::RuleContext> newContext(bool withTypes = true) {
  auto ctx = std::make_unique<analysis::RuleContext>();
  ctx->Fset = &Module().FSet;
  ctx->TypesInfo = withTypes ? Package().TypesInfo : nullptr;
  ctx->Parents = analysis::BuildParentsMap(File());
  return ctx;
}

// loopCase is the index-th for statement of fn and the names its helpers give.
struct loopCase {
  std::string fn;
  size_t index;
  std::vector<std::string> control;  // CollectControlVariables
  std::vector<std::string> changed;  // CollectChangedVariables of the post statement
};

void PrintTo(const loopCase& c, std::ostream* os) { *os << c.fn << " loop " << c.index; }

class LoopCounters : public ::testing::TestWithParam<loopCase> {};

TEST_P(LoopCounters, NameTheInitAndPostIdentifiers) {
  const loopCase& c = GetParam();
  auto ctx = newContext();
  const ast::ForStmt& loop = forOf(c.fn, c.index);
  EXPECT_THAT(names(CollectControlVariables(loop, *ctx)), ElementsAreArray(c.control));
  EXPECT_THAT(names(CollectChangedVariables(loop.Post, *ctx)), ElementsAreArray(c.changed));
}

// The identifiers given are the very nodes of the loop's clauses that the
// loop facts hold, not others of the same name.
TEST_P(LoopCounters, AreTheLoopFactsIdentifiers) {
  const loopCase& c = GetParam();
  auto ctx = newContext();
  const ast::ForStmt& loop = forOf(c.fn, c.index);
  const analysis::ForLoop* facts = ctx->Facts<analysis::LoopFacts>().Of(loop);
  ASSERT_NE(facts, nullptr);
  EXPECT_EQ(CollectControlVariables(loop, *ctx), facts->ControlVariables);
  EXPECT_EQ(CollectChangedVariables(loop.Post, *ctx), facts->ChangedVariables);
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, LoopCounters,
    ::testing::Values(loopCase{"plain", 0, {"i"}, {"i"}},
                      loopCase{"twoCounters", 0, {"i", "j"}, {"i", "j"}},
                      loopCase{"incDecInit", 0, {"i"}, {}}, loopCase{"assignInit", 0, {"i"}, {"i"}},
                      loopCase{"noClauses", 0, {}, {"i"}}, loopCase{"noClauses", 1, {}, {}},
                      loopCase{"fieldCounter", 0, {}, {}},
                      loopCase{"closurePost", 0, {"i"}, {"i", "i"}},
                      loopCase{"nested", 1, {"j"}, {"j"}}, loopCase{"nested", 4, {"l"}, {"l"}},
                      loopCase{"otherType", 0, {"i"}, {"i"}}));

// A loop that the context's file does not hold (the context has no parents
// table, as in the SSA walk) is answered from its own tree.
TEST(LoopCounters, WithoutLoopFactsComeFromTheTree) {
  analysis::RuleContext ctx;
  ctx.TypesInfo = Package().TypesInfo;
  const ast::ForStmt& loop = forOf("twoCounters", 0);
  ASSERT_EQ(ctx.Facts<analysis::LoopFacts>().Of(loop), nullptr);
  EXPECT_THAT(names(CollectControlVariables(loop, ctx)), ElementsAreArray({"i", "j"}));
  EXPECT_THAT(names(CollectChangedVariables(loop.Post, ctx)), ElementsAreArray({"i", "j"}));
}

// Statements that are no loop's post statement are walked whole, function
// literals included; an absent statement changes nothing.
TEST(ChangedVariables, OfAnyStatement) {
  auto ctx = newContext();
  const ast::Stmt* block = Func("changes").Body->List[0];
  EXPECT_THAT(names(CollectChangedVariables(block, *ctx)),
              ElementsAreArray({"a", "b", "c", "c", "a"}));
  EXPECT_TRUE(CollectChangedVariables(nullptr, *ctx).empty());
  const ast::Stmt* body = forOf("incDecInit", 0).Body;
  EXPECT_THAT(names(CollectChangedVariables(body, *ctx)), ElementsAreArray({"i"}));
}

// identCase asks whether the list of identifiers holds target, by name and
// type (ContainsIdent) and by object (ContainsIdentConsiderSemantic).
struct identCase {
  std::string what;
  std::vector<ident> list;
  ident target;
  bool byType;
  bool byObject;
};

void PrintTo(const identCase& c, std::ostream* os) { *os << c.what; }

class IdentLists : public ::testing::TestWithParam<identCase> {};

TEST_P(IdentLists, MatchByTypeOrByObject) {
  const identCase& c = GetParam();
  auto ctx = newContext();
  std::vector<const ast::Ident*> list;
  for (const ident& id : c.list) list.push_back(&id.node());
  EXPECT_EQ(ContainsIdent(list, c.target.node(), *ctx), c.byType) << c.what;
  EXPECT_EQ(ContainsIdentConsiderSemantic(list, c.target.node(), *ctx), c.byObject) << c.what;
}

// In nested, i 0 is the outer counter, i 1 and i 2 its uses in the outer
// condition and post statement; i 4 is the counter of the inner loop that
// declares its own i.
INSTANTIATE_TEST_SUITE_P(
    Fixture, IdentLists,
    ::testing::Values(
        identCase{"a use of the counter", {{"nested", "i", 0}}, {"nested", "i", 1}, true, true},
        identCase{"another variable i int", {{"nested", "i", 0}}, {"nested", "i", 4}, true, false},
        identCase{"another name", {{"nested", "i", 0}}, {"nested", "k", 0}, false, false},
        identCase{
            "an i of another type", {{"nested", "i", 0}}, {"otherType", "i", 0}, false, false},
        identCase{"found further down the list",
                  {{"nested", "j", 0}, {"nested", "k", 0}, {"nested", "i", 0}},
                  {"nested", "i", 2},
                  true,
                  true},
        identCase{"an empty list", {}, {"nested", "i", 0}, false, false}));

TEST(IdentLists, WithoutTypeInformationNothingMatches) {
  auto ctx = newContext(/*withTypes=*/false);
  std::vector<const ast::Ident*> list = {&identOf("nested", "i", 0)};
  EXPECT_FALSE(ContainsIdent(list, identOf("nested", "i", 1), *ctx));
  EXPECT_FALSE(ContainsIdentConsiderSemantic(list, identOf("nested", "i", 1), *ctx));
}

// parentCase asks whether the index-th loop of fn starts from one of the
// parent counters.
struct parentCase {
  std::string what;
  std::string fn;
  size_t index;
  std::vector<ident> parentCounters;
  bool uses;
};

void PrintTo(const parentCase& c, std::ostream* os) { *os << c.what; }

class ParentCounter : public ::testing::TestWithParam<parentCase> {};

TEST_P(ParentCounter, IsSeenAnywhereInTheInit) {
  const parentCase& c = GetParam();
  auto ctx = newContext();
  std::vector<const ast::Ident*> counters;
  for (const ident& id : c.parentCounters) counters.push_back(&id.node());
  EXPECT_EQ(InitUsesParentCounter(forOf(c.fn, c.index), counters, *ctx), c.uses) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, ParentCounter,
    ::testing::Values(
        parentCase{"j := i", "nested", 1, {{"nested", "i", 0}}, true},
        parentCase{"k := 0", "nested", 2, {{"nested", "i", 0}}, false},
        parentCase{"a new i := 0", "nested", 3, {{"nested", "i", 0}}, false},
        parentCase{"deep in l := len([]int{i})", "nested", 4, {{"nested", "i", 0}}, true},
        parentCase{
            "the second counter", "nested", 1, {{"nested", "n", 0}, {"nested", "i", 0}}, true},
        parentCase{"no counters", "nested", 1, {}, false},
        parentCase{"no init statement", "noClauses", 0, {{"noClauses", "i", 0}}, false}));

}  // namespace
}  // namespace quarlo::rules::rulesUtils
