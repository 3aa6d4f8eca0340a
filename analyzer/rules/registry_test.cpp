// The registry agrees with the catalogue and hands out fresh instances.
#include "analyzer/rules/registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analyzer/analysis/rule_dispatch.h"
#include "analyzer/rules/catalog.h"

namespace quarlo::rules {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(RulePrototypes, FollowTheCatalogueInNameAndGroup) {
  const auto& codes = RegisteredRuleCodes();
  const auto& prototypes = RulePrototypes();
  ASSERT_EQ(prototypes.size(), 41u);
  ASSERT_EQ(prototypes.size(), codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(prototypes[i]->Name(), codes[i].Name) << "at " << i;
    EXPECT_EQ(prototypes[i]->GetGroup(), codes[i].Group) << "at " << i;
  }
  EXPECT_EQ(prototypes.front()->Name(), "V8001");
  EXPECT_EQ(prototypes.back()->Name(), "V5901");
  EXPECT_EQ(prototypes.back()->GetGroup(), "OWASP");
}

// A rule class registered under a wrong code would leave its own code
// visiting nothing; this lists which codes have a class behind them.
TEST(RulePrototypes, OnlyTheImplementedRulesVisitAnything) {
  std::vector<std::string_view> visiting;
  for (const auto& prototype : RulePrototypes()) {
    if (!analysis::VisitedKinds(*prototype).empty()) visiting.push_back(prototype->Name());
  }
  EXPECT_THAT(visiting, ElementsAre("V8001", "V8002", "V8003", "V8004", "V8005", "V8009", "V8010",
                                    "V8011", "V8014", "V8017", "V8019", "V8020", "V8021"));
}

TEST(GetEnabledRules, KeepsRegistryOrderAndSkipsDisabledAndMissingNames) {
  auto rules =
      GetEnabledRules({{"V5901", true}, {"V8002", true}, {"V8001", false}, {"V8040", true}});
  std::vector<std::string_view> names;
  for (const auto& rule : rules) names.push_back(rule->Name());
  EXPECT_THAT(names, ElementsAre("V8002", "V8040", "V5901"));
  EXPECT_THAT(GetEnabledRules({}), IsEmpty());
}

TEST(GetEnabledRules, MakesNewInstancesOnEveryCall) {
  auto first = GetEnabledRules({{"V8001", true}});
  auto second = GetEnabledRules({{"V8001", true}});
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(first[0].get(), second[0].get());
  EXPECT_NE(first[0].get(), RulePrototypes()[0].get());
}

}  // namespace
}  // namespace quarlo::rules
