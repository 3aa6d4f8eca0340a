// The fact cache on bare contexts: a fact is computed on its first request
// and then shared, per subject; facts may build on facts; a failing or
// self-needing fact leaves nothing behind.
#include "analyzer/analysis/fact_cache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/ssa_context.h"
#include "gomodel/ast/ast.h"
#include "gomodel/ssa/function.h"

namespace quarlo::analysis {
namespace {

namespace ast = gomodel::ast;
namespace ssa = gomodel::ssa;
using ::testing::HasSubstr;

// counted is a fact that counts how often it has been computed, in all, and
// remembers the subject it was computed for.
struct counted {
  static int computed;
  int serial = 0;
  const void* subject = nullptr;

  static counted Compute(RuleContext&) { return {++computed, nullptr}; }
  static counted Compute(RuleContext&, const ast::Node& node) { return {++computed, &node}; }
  static counted Compute(SsaRuleContext&) { return {++computed, nullptr}; }
  static counted Compute(SsaRuleContext&, const ssa::Function& fn) { return {++computed, &fn}; }
};
int counted::computed = 0;

// twice is a fact built on counted.
struct twice {
  int value = 0;
  static twice Compute(RuleContext& ctx) { return {2 * ctx.Facts<counted>().serial}; }
};

// selfish needs itself.
struct selfish {
  static selfish Compute(RuleContext& ctx) { return ctx.Facts<selfish>(); }
};

// flaky fails on its first computation and succeeds afterwards.
struct flaky {
  static int attempts;
  static flaky Compute(RuleContext&) {
    if (++attempts == 1) FailRule("not yet");
    return {};
  }
};
int flaky::attempts = 0;

TEST(FactCache, AFactIsComputedOnItsFirstRequestAndSharedAfterwards) {
  counted::computed = 0;
  RuleContext ctx;
  const counted& first = ctx.Facts<counted>();
  const counted& second = ctx.Facts<counted>();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(counted::computed, 1);
  RuleContext other;
  EXPECT_EQ(other.Facts<counted>().serial, 2) << "another context computes its own";
}

TEST(FactCache, FactsOfSubjectsAreKeptApart) {
  counted::computed = 0;
  RuleContext ctx;
  gomodel::arena::Arena arena;
  const ast::Node& a = *ast::NewNode<ast::Ident>(arena);
  const ast::Node& b = *ast::NewNode<ast::Ident>(arena);
  const counted& ofA = ctx.Facts<counted>(a);
  const counted& ofB = ctx.Facts<counted>(b);
  EXPECT_EQ(ofA.subject, &a);
  EXPECT_EQ(ofB.subject, &b);
  EXPECT_EQ(&ctx.Facts<counted>(a), &ofA);
  EXPECT_EQ(ctx.Facts<counted>().subject, nullptr) << "the walk's own is a third one";
  EXPECT_EQ(counted::computed, 3);
}

TEST(FactCache, TheSsaContextHasACacheOfItsOwn) {
  counted::computed = 0;
  RuleContext file;
  SsaRuleContext ctx(file, nullptr, nullptr);
  gomodel::arena::Arena arena;
  const ssa::Function& fn = *ssa::New<ssa::Function>(arena);
  const counted& ofFn = ctx.Facts<counted>(fn);
  EXPECT_EQ(ofFn.subject, &fn);
  EXPECT_EQ(&ctx.Facts<counted>(fn), &ofFn);
  EXPECT_NE(&ctx.Facts<counted>(), &file.Facts<counted>());
  EXPECT_EQ(counted::computed, 3);
}

TEST(FactCache, AFactMayBuildOnAnother) {
  counted::computed = 0;
  RuleContext ctx;
  EXPECT_EQ(ctx.Facts<twice>().value, 2);
  EXPECT_EQ(ctx.Facts<counted>().serial, 1) << "the fact twice asked for is kept";
  EXPECT_EQ(counted::computed, 1);
}

TEST(FactCache, AFactThatNeedsItselfFailsTheRule) {
  RuleContext ctx;
  try {
    ctx.Facts<selfish>();
    ADD_FAILURE() << "no failure";
  } catch (const RuleFailure& failure) {
    EXPECT_THAT(failure.what(), HasSubstr("is needed to compute itself"));
  }
}

TEST(FactCache, AFailedComputationLeavesNothingBehind) {
  flaky::attempts = 0;
  RuleContext ctx;
  EXPECT_THROW(ctx.Facts<flaky>(), RuleFailure);
  ctx.Facts<flaky>();
  EXPECT_EQ(flaky::attempts, 2);
}

}  // namespace
}  // namespace quarlo::analysis
