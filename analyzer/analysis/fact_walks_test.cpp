// The fact cache through the two walks of a fixture file: every rule of a
// walk gets the same fact, computed once (per function in the SSA walk), and
// the next walk computes its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analyzer/analysis/facts_test_support.h"
#include "analyzer/analysis/loop_facts.h"
#include "analyzer/analysis/ssa_defuse.h"
#include "analyzer/analysis/ssa_rule.h"
#include "analyzer/analysis/ssa_walker.h"
#include "analyzer/analysis/walker.h"
#include "gomodel/ssa/source.h"

namespace quarlo::analysis {
namespace {

namespace ast = gomodel::ast;
namespace ssa = gomodel::ssa;

// counted counts how often it has been computed, in all, and remembers the
// function it was computed for.
struct counted {
  static int computed;
  int serial = 0;
  const ssa::Function* fn = nullptr;

  static counted Compute(RuleContext&) { return {++computed, nullptr}; }
  static counted Compute(SsaRuleContext&, const ssa::Function& fn) { return {++computed, &fn}; }
};
int counted::computed = 0;

// asker asks for the walk's counted fact and the loop facts at every for
// statement, and notes what it was given.
class asker final : public IVisitForStmtRule {
 public:
  struct seen {
    const counted* fact = nullptr;
    const LoopFacts* loops = nullptr;
    bool recorded = false;  // the loop has a record in the loop facts
    size_t loopCount = 0;   // the loops the facts hold (they end with the walk)
  };
  asker(std::string name, std::vector<seen>* log) : name_(std::move(name)), log_(log) {}
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return name_; }
  std::unique_ptr<Rule> NewRule() const override { return std::make_unique<asker>(name_, log_); }
  void VisitForStmt(const ast::ForStmt& loop, RuleContext& ctx) override {
    const LoopFacts& loops = ctx.Facts<LoopFacts>();
    log_->push_back(
        {&ctx.Facts<counted>(), &loops, loops.Of(loop) != nullptr, loops.Loops().size()});
  }

 private:
  std::string name_;
  std::vector<asker::seen>* log_;
};

std::vector<std::unique_ptr<Rule>> twoAskers(std::vector<asker::seen>* log) {
  std::vector<std::unique_ptr<Rule>> rules;
  rules.push_back(std::make_unique<asker>("V9201", log));
  rules.push_back(std::make_unique<asker>("V9202", log));
  return rules;
}

FileResult syntaxWalk(const std::vector<std::unique_ptr<Rule>>& rules) {
  const ast::File& file = testing::FactsFile("loops.go");
  const auto& module = testing::FactsModule();
  return RunRules(file, module.FSet, testing::FactsPackage().TypesInfo,
                  module.FSet.Position(file.Package).Filename, rules, nullptr);
}

TEST(FactCache, TheSyntaxWalkComputesAFactOnceForAllItsRulesAndTheNextWalkAgain) {
  counted::computed = 0;
  std::vector<asker::seen> log;
  FileResult first = syntaxWalk(twoAskers(&log));
  ASSERT_EQ(first.error, nullptr);
  size_t loops = log.size() / 2;
  ASSERT_GT(loops, 1u);
  EXPECT_EQ(counted::computed, 1);
  for (const asker::seen& s : log) {
    EXPECT_EQ(s.fact, log[0].fact);
    EXPECT_EQ(s.loops, log[0].loops);
    EXPECT_TRUE(s.recorded);
  }
  EXPECT_EQ(log[0].loopCount, loops) << "every visited loop, and no other";

  FileResult second = syntaxWalk(twoAskers(&log));
  ASSERT_EQ(second.error, nullptr);
  EXPECT_EQ(counted::computed, 2);
  EXPECT_EQ(log.size(), 4 * loops);
}

// functionAsker asks for the counted fact and the value references of every
// function it visits, and notes the function and what it was given.
class functionAsker final : public IVisitSsaFunctionRule {
 public:
  struct seen {
    const ssa::Function* fn = nullptr;
    const counted* fact = nullptr;
    const ExprValues* refs = nullptr;
    const ssa::Function* factFn = nullptr;  // the fact's function (the fact ends with the walk)
  };
  functionAsker(std::string name, std::vector<seen>* log) : name_(std::move(name)), log_(log) {}
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return name_; }
  std::unique_ptr<Rule> NewRule() const override {
    return std::make_unique<functionAsker>(name_, log_);
  }
  void VisitSsaFunction(const ssa::Function& fn, SsaRuleContext& ctx) override {
    const counted& fact = ctx.Facts<counted>(fn);
    log_->push_back({&fn, &fact, &ctx.Facts<ExprValues>(fn), fact.fn});
  }

 private:
  std::string name_;
  std::vector<seen>* log_;
};

FileResult ssaWalk(std::vector<functionAsker::seen>* log) {
  std::vector<std::unique_ptr<Rule>> rules;
  rules.push_back(std::make_unique<functionAsker>("V9203", log));
  rules.push_back(std::make_unique<functionAsker>("V9204", log));
  const auto& module = testing::FactsModule();
  const auto& pkg = testing::FactsPackage();
  std::string path = module.FSet.Position(testing::FactsFile("defuse.go").Package).Filename;
  ssa::FunctionsByFile byFile = ssa::GroupSourceFunctionsByFile(pkg.SsaPkg, &module.FSet);
  return RunSsaRulesOnFile(module.SsaProg.get(), pkg.SsaPkg, module.FSet, pkg.TypesInfo, path,
                           byFile[path], rules, nullptr);
}

TEST(FactCache, TheSsaWalkComputesAFactOncePerFunctionAndTheNextWalkAgain) {
  counted::computed = 0;
  std::vector<functionAsker::seen> log;
  ASSERT_EQ(ssaWalk(&log).error, nullptr);
  std::set<const ssa::Function*> functions;
  for (const functionAsker::seen& s : log) functions.insert(s.fn);
  ASSERT_GT(functions.size(), 5u);
  ASSERT_EQ(log.size(), 2 * functions.size()) << "both rules visit each function";
  EXPECT_EQ(counted::computed, static_cast<int>(functions.size()));
  for (const functionAsker::seen& s : log) {
    EXPECT_EQ(s.factFn, s.fn);
    for (const functionAsker::seen& t : log) {
      if (t.fn != s.fn) continue;
      EXPECT_EQ(t.fact, s.fact);
      EXPECT_EQ(t.refs, s.refs);
    }
  }
  ASSERT_EQ(ssaWalk(&log).error, nullptr);
  EXPECT_EQ(counted::computed, static_cast<int>(2 * functions.size()));
}

}  // namespace
}  // namespace quarlo::analysis
