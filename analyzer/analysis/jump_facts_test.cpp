// The jump facts of the fixture's jumps.go, read through the real front end:
// which jumps and if statements each statement holds, and which loops hold
// a goto together with its label.
#include "analyzer/analysis/jump_facts.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "analyzer/analysis/facts_test_support.h"

namespace quarlo::analysis {
namespace {

namespace ast = gomodel::ast;

// statementOf is the index-th statement of the body of the fixture function
// fn; it throws when there is none, so that a fixture edit cannot empty a
// case.
const ast::Stmt& statementOf(const std::string& fn, size_t index) {
  const ast::FuncDecl& decl = testing::FactsFuncDecl(fn);
  if (decl.Body == nullptr || index >= decl.Body->List.size()) {
    throw std::runtime_error("no statement " + std::to_string(index) + " in " + fn);
  }
  return *decl.Body->List[index];
}

// unlabelled is stmt without its label.
const ast::Stmt& unlabelled(const ast::Stmt& stmt) {
  const auto* labelled = ast::As<ast::LabeledStmt>(&stmt);
  return labelled == nullptr ? stmt : *labelled->Stmt;
}

struct jumpsFixture : ::testing::Test {
  jumpsFixture() : ctx(testing::SyntaxContext(testing::FactsFile("jumps.go"))) {}
  const JumpFacts& facts() { return ctx->Facts<JumpFacts>(); }
  std::unique_ptr<RuleContext> ctx;
};

TEST_F(jumpsFixture, JumpsWithinAStatementAreThoseOfItsSubtree) {
  struct Case {
    const char* fn;
    size_t index;
    Jumps want;
  };
  const Case cases[] = {
      {"jumps", 0, kJumpContinue | kJumpBreak | kJumpReturn},
      {"jumps", 1, kJumpGoto},
      {"jumps", 2, kJumpReturn},  // the labelled statement, with a literal's return
      {"jumps", 3, kJumpReturn},  // a return statement holds itself
      {"gotoInLiteral", 0, kJumpGoto},
      {"labelScopes", 0, kJumpBreak | kJumpGoto},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(facts().JumpsWithin(statementOf(c.fn, c.index)), c.want) << c.fn << " " << c.index;
  }
}

TEST_F(jumpsFixture, IfStatementsWithin) {
  EXPECT_TRUE(facts().HasIfWithin(statementOf("jumps", 0)));
  EXPECT_FALSE(facts().HasIfWithin(statementOf("jumps", 1)));
  EXPECT_FALSE(facts().HasIfWithin(statementOf("gotoForward", 0)));
}

TEST_F(jumpsFixture, GotosWithTheirLabelWithinTheSameNode) {
  struct Case {
    const char* fn;
    size_t index;
    bool want;
  };
  const Case cases[] = {
      {"jumps", 1, false},         // the label follows the loop
      {"gotoInLiteral", 0, true},  // both in a literal inside the loop
      {"labelScopes", 0, false},   // the literal's label is another label
      {"gotoForward", 0, true},    // the label comes after the goto
  };
  for (const Case& c : cases) {
    EXPECT_EQ(facts().HasGotoToLabelWithin(unlabelled(statementOf(c.fn, c.index))), c.want)
        << c.fn << " " << c.index;
  }
  // With its label, the loop of labelScopes holds the goto's target.
  EXPECT_TRUE(facts().HasGotoToLabelWithin(statementOf("labelScopes", 0)));
  // The function's body holds the goto of the second loop and its label.
  EXPECT_TRUE(facts().HasGotoToLabelWithin(*testing::FactsFuncDecl("jumps").Body));
}

TEST(JumpOf, TheKeywordOfAJumpStatement) {
  EXPECT_EQ(JumpOf(&statementOf("jumps", 3)), kJumpReturn);
  EXPECT_EQ(JumpOf(&statementOf("jumps", 1)), 0u);
  EXPECT_EQ(JumpOf(nullptr), 0u);
}

}  // namespace
}  // namespace quarlo::analysis
