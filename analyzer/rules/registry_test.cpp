// The registry agrees with the catalogue and hands out fresh instances.
#include "analyzer/rules/registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "analyzer/analysis/rule_dispatch.h"
#include "analyzer/analysis/ssa_rule.h"
#include "analyzer/rules/catalog.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using ::testing::Contains;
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

// visitsAnything reports whether rule offers a syntax or an SSA visitor kind.
bool visitsAnything(analysis::Rule& rule) {
  return !analysis::VisitedKinds(rule).empty() || dynamic_cast<analysis::IVisitSsaProg*>(&rule) ||
         dynamic_cast<analysis::IVisitSsaPackage*>(&rule) ||
         dynamic_cast<analysis::IVisitSsaFunctionRule*>(&rule) ||
         dynamic_cast<analysis::IVisitSsaBasicBlockRule*>(&rule) ||
         dynamic_cast<analysis::IVisitSsaBinOpRule*>(&rule) ||
         dynamic_cast<analysis::IVisitSsaCallRule*>(&rule) ||
         dynamic_cast<analysis::IVisitSsaIfRule*>(&rule) ||
         dynamic_cast<analysis::IVisitSsaReturnRule*>(&rule);
}

// ruleDirectories lists the directories of analyzer/rules named by a rule
// code, in name order.
std::vector<std::string> ruleDirectories() {
  std::vector<std::string> codes;
  for (const auto& entry :
       std::filesystem::directory_iterator(testutil::SourcePath("analyzer/rules"))) {
    std::string name = entry.path().filename().string();
    if (entry.is_directory() && name.size() == 5 && name[0] == 'V') codes.push_back(name);
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

// The table of rule classes is generated from the rule directories; every
// directory must be in it, under a catalogued code.
TEST(ImplementedRules, AreTheRuleDirectoriesUnderCataloguedCodes) {
  std::vector<std::string> table;
  for (const ImplementedRule& rule : ImplementedRules()) table.emplace_back(rule.code);
  EXPECT_EQ(table, ruleDirectories());
  std::vector<std::string_view> catalogued;
  for (const RuleCode& code : RegisteredRuleCodes()) catalogued.push_back(code.Name);
  for (const std::string& code : table) EXPECT_THAT(catalogued, Contains(code));
}

// A class registered under a wrong code, or one that offers no visit, would
// leave its code finding nothing: every prototype with a class behind it
// names its own code and visits something, and every other one visits
// nothing.
TEST(RulePrototypes, AClassSitsUnderItsOwnCodeAndVisits) {
  std::set<std::string_view> implemented;
  for (const ImplementedRule& rule : ImplementedRules()) {
    std::unique_ptr<analysis::Rule> made = rule.make();
    EXPECT_EQ(made->Name(), rule.code);
    EXPECT_EQ(made->NewRule()->Name(), rule.code);
    EXPECT_TRUE(visitsAnything(*made)) << rule.code << " visits nothing";
    implemented.insert(rule.code);
  }
  for (const auto& prototype : RulePrototypes()) {
    if (implemented.count(prototype->Name()) > 0) continue;
    EXPECT_FALSE(visitsAnything(*prototype)) << prototype->Name();
  }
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
