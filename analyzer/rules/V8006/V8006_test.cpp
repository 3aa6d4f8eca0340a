// What V8006's fixtures cannot say: its CWE, the same for every keyword, and
// loops without a body, which the parser never makes.
#include "analyzer/rules/V8006/V8006.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/analysis/walker.h"
#include "gomodel/arena/arena.h"
#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

// The messages fixture must give one warning per jump keyword, in the order return, break,
// continue, goto, each with CWE-670 and no SAST id.
TEST(V8006, CarriesCwe670ForEveryKeyword) {
  std::vector<analysis::Diagnostic> found = ruletest::FixtureDiagnostics(
      *NewV8006Rule(), testutil::SourcePath("analyzer/rules/V8006/testdata/messages"));
  struct Want {
    const char* message;
    uint32_t cwe;
  };
  const Want want[] = {
      {"Unconditional 'return' inside loop", 670},
      {"Unconditional 'break' inside loop", 670},
      {"Unconditional 'continue' inside loop", 670},
      {"Unconditional 'goto' inside loop", 670},
  };
  // ASSERT ends the test on a count mismatch, so the loop below never reads past the end of want.
  ASSERT_EQ(found.size(), std::size(want));
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].Message, want[i].message) << i;
    EXPECT_EQ(found[i].CweId, want[i].cwe) << want[i].message;
    EXPECT_EQ(found[i].SastId, "") << want[i].message;
  }
}

// An arena-made ForStmt and RangeStmt are given no body; checkBody returns at once on a null body,
// so neither visit may add a diagnostic.
TEST(V8006, LoopsWithoutABodyRaiseNothing) {
  namespace ast = gomodel::ast;
  gomodel::arena::Arena arena;
  unconditionalJumpRule rule;

  auto* forStmt = ast::NewNode<ast::ForStmt>(arena);
  // Each loop gets its own context, so each emptiness check sees only that loop's diagnostics.
  analysis::RuleContext forCtx;
  forCtx.Parents = analysis::BuildParentsMap(*forStmt);
  rule.VisitForStmt(*forStmt, forCtx);
  EXPECT_TRUE(forCtx.Diagnostics().empty());

  auto* rangeStmt = ast::NewNode<ast::RangeStmt>(arena);
  analysis::RuleContext rangeCtx;
  rangeCtx.Parents = analysis::BuildParentsMap(*rangeStmt);
  rule.VisitRangeStmt(*rangeStmt, rangeCtx);
  EXPECT_TRUE(rangeCtx.Diagnostics().empty());
}

}  // namespace
}  // namespace quarlo::rules
