// The table of pending after-node-visit callbacks on nodes made for the
// purpose: which callbacks a node makes due, as nodes are registered, fire
// and register others.
#include "analyzer/analysis/afterNodeVisit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/analysis/context.h"
#include "gomodel/arena/arena.h"

namespace quarlo::analysis {
namespace {

namespace ast = gomodel::ast;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct tableFixture : ::testing::Test {
  // span makes a node covering [start, end).
  const ast::BasicLit& span(int start, int end) {
    auto* lit = ast::NewNode<ast::BasicLit>(arena);
    lit->ValuePos = start;
    lit->ValueEnd = end;
    return *lit;
  }
  // note registers a callback for node that records name when it runs.
  void note(const ast::Node& node, std::string name) {
    table.Add(node,
              std::make_unique<AfterNodeVisitCallback<ast::BasicLit>>(
                  [this, name](const ast::BasicLit&, RuleContext&) { fired.push_back(name); }));
  }

  gomodel::arena::Arena arena;
  AfterNodeVisitTable table;
  RuleContext ctx;
  std::vector<std::string> fired;
};

// A nest of three nodes, as the walk meets nodes inside and after them.
TEST_F(tableFixture, NestedNodesFireAsTheWalkLeavesEach) {
  const ast::BasicLit& outer = span(10, 100);
  const ast::BasicLit& middle = span(20, 80);
  const ast::BasicLit& inner = span(30, 40);
  note(outer, "outer");
  note(middle, "middle");
  note(inner, "inner");
  table.FireDue(span(32, 38), ctx);
  EXPECT_THAT(fired, IsEmpty()) << "inside all three";
  table.FireDue(span(30, 40), ctx);
  EXPECT_THAT(fired, IsEmpty()) << "the extent of the innermost itself";
  table.FireDue(span(50, 60), ctx);
  EXPECT_THAT(fired, ElementsAre("inner"));
  table.FireDue(span(70, 80), ctx);
  EXPECT_THAT(fired, ElementsAre("inner")) << "still inside the middle one";
  table.FireDue(span(85, 90), ctx);
  EXPECT_THAT(fired, ElementsAre("inner", "middle"));
  table.FireDue(span(95, 120), ctx);
  EXPECT_THAT(fired, ElementsAre("inner", "middle", "outer")) << "ends after the outer one";
  EXPECT_TRUE(table.Empty());
}

// A node that starts before a pending one is outside it too.
TEST_F(tableFixture, ANodeStartingBeforeIsOutside) {
  note(span(50, 60), "later");
  table.FireDue(span(40, 45), ctx);
  EXPECT_THAT(fired, ElementsAre("later"));
}

// Sibling nodes registered one after the other: each fires at the next.
TEST_F(tableFixture, SiblingsFireOneAtATime) {
  const ast::BasicLit& outer = span(0, 100);
  note(outer, "outer");
  note(span(10, 20), "first");
  table.FireDue(span(25, 30), ctx);
  note(span(25, 30), "second");
  table.FireDue(span(26, 27), ctx);
  EXPECT_THAT(fired, ElementsAre("first"));
  table.FireDue(span(40, 50), ctx);
  EXPECT_THAT(fired, ElementsAre("first", "second"));
  table.FireAll(ctx);
  EXPECT_THAT(fired, ElementsAre("first", "second", "outer"));
}

// A callback that registers another node while it runs: the new node is
// pending afterwards and fires when the walk leaves it.
TEST_F(tableFixture, ACallbackMayRegisterAnother) {
  const ast::BasicLit& first = span(10, 20);
  const ast::BasicLit& second = span(30, 40);
  table.Add(first, std::make_unique<AfterNodeVisitCallback<ast::BasicLit>>(
                       [&](const ast::BasicLit&, RuleContext&) {
                         fired.push_back("first");
                         note(second, "second");
                       }));
  table.FireDue(span(30, 40), ctx);
  EXPECT_THAT(fired, ElementsAre("first"));
  table.FireDue(span(32, 35), ctx);
  EXPECT_THAT(fired, ElementsAre("first"));
  table.FireDue(span(45, 50), ctx);
  EXPECT_THAT(fired, ElementsAre("first", "second"));
}

}  // namespace
}  // namespace quarlo::analysis
