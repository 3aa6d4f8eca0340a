// The fact cache through the syntax walk of a fixture file: every rule of a
// walk gets the same fact, computed once, and the next walk computes its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analyzer/analysis/facts_test_support.h"
#include "analyzer/analysis/loop_facts.h"
#include "analyzer/analysis/walker.h"

namespace quarlo::analysis {
namespace {

namespace ast = gomodel::ast;

// counted counts how often it has been computed, in all.
struct counted {
  static int computed;
  int serial = 0;

  static counted Compute(RuleContext&) { return {++computed}; }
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
  };
  asker(std::string name, std::vector<seen>* log) : name_(std::move(name)), log_(log) {}
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return name_; }
  std::unique_ptr<Rule> NewRule() const override { return std::make_unique<asker>(name_, log_); }
  void VisitForStmt(const ast::ForStmt& loop, RuleContext& ctx) override {
    const LoopFacts& loops = ctx.Facts<LoopFacts>();
    log_->push_back({&ctx.Facts<counted>(), &loops, loops.Of(loop) != nullptr});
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
  EXPECT_EQ(log[0].loops->Loops().size(), loops) << "every visited loop, and no other";

  FileResult second = syntaxWalk(twoAskers(&log));
  ASSERT_EQ(second.error, nullptr);
  EXPECT_EQ(counted::computed, 2);
  EXPECT_EQ(log.size(), 4 * loops);
}

}  // namespace
}  // namespace quarlo::analysis
