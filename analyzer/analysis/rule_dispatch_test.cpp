// Dispatch by node kind touches only the rules that visit the kind, in list order.
#include "analyzer/analysis/rule_dispatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quarlo::analysis {
namespace {

namespace ast = gomodel::ast;
using ast::NodeKind;
using ::testing::ElementsAre;

// noVisits implements Rule but none of the visitor interfaces, so the dispatch must skip it for
// every kind.
class noVisits final : public Rule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V8040"; }
  std::unique_ptr<Rule> NewRule() const override { return std::make_unique<noVisits>(); }
};

// ifAndFor offers exactly two kinds. Its name is set per instance so that two copies can be told
// apart in the visit lists.
class ifAndFor final : public IVisitIfStmtRule, public IVisitForStmtRule {
 public:
  explicit ifAndFor(std::string_view name) : name_(name) {}
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return name_; }
  std::unique_ptr<Rule> NewRule() const override { return std::make_unique<ifAndFor>(name_); }
  void VisitIfStmt(const ast::IfStmt&, RuleContext&) override {}
  void VisitForStmt(const ast::ForStmt&, RuleContext&) override {}

 private:
  std::string_view name_;
};

// namesOf maps visits back to rule names through BoundVisit::rule, which lets the tests check both
// membership and order.
std::vector<std::string_view> namesOf(std::span<const BoundVisit> visits) {
  std::vector<std::string_view> names;
  for (const BoundVisit& visit : visits) names.push_back(visit.rule->Name());
  return names;
}

TEST(RuleDispatch, OnlyRulesOfferingAKindAreListedForIt) {
  std::vector<std::unique_ptr<Rule>> rules;
  rules.push_back(std::make_unique<ifAndFor>("V8004"));
  rules.push_back(std::make_unique<noVisits>());
  rules.push_back(std::make_unique<ifAndFor>("V8023"));
  RuleDispatch dispatch(rules);
  EXPECT_FALSE(dispatch.Empty());
  // The noVisits rule between the two ifAndFor rules must not appear, and the two must keep their
  // list order.
  EXPECT_THAT(namesOf(dispatch.VisitsOf(NodeKind::IfStmt)), ElementsAre("V8004", "V8023"));
  EXPECT_THAT(namesOf(dispatch.VisitsOf(NodeKind::ForStmt)), ElementsAre("V8004", "V8023"));
  EXPECT_TRUE(dispatch.VisitsOf(NodeKind::RangeStmt).empty());
  // SelectorExpr is not among the visitor kinds at all, so its list stays empty whatever the
  // rules.
  EXPECT_TRUE(dispatch.VisitsOf(NodeKind::SelectorExpr).empty());
  // The order follows the kind table, not the order of ifAndFor's base classes.
  EXPECT_THAT(VisitedKinds(*rules[0]), ElementsAre(NodeKind::ForStmt, NodeKind::IfStmt));
}

TEST(RuleDispatch, RulesWithoutSyntaxVisitsMakeAnEmptyDispatch) {
  std::vector<std::unique_ptr<Rule>> rules;
  rules.push_back(std::make_unique<noVisits>());
  EXPECT_TRUE(RuleDispatch(rules).Empty());
  EXPECT_TRUE(VisitedKinds(*rules[0]).empty());
}

}  // namespace
}  // namespace quarlo::analysis
