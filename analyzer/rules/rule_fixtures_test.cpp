// Every rule with a class behind it, over each of its fixture modules
// (analyzer/rules/CODE/testdata/CASE, a directory with a go.mod), and its
// identity against the catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "analyzer/rules/catalog.h"
#include "analyzer/rules/registry.h"
#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

// fixtureCase is one fixture module of one rule.
struct fixtureCase {
  std::string code;
  std::string dir;
};

void PrintTo(const fixtureCase& c, std::ostream* os) { *os << c.code << " " << c.dir; }

std::string testdataOf(std::string_view code) {
  return testutil::SourcePath("analyzer/rules/" + std::string(code) + "/testdata");
}

std::vector<fixtureCase> allFixtureCases() {
  std::vector<fixtureCase> cases;
  for (const ImplementedRule& rule : ImplementedRules()) {
    for (std::string& dir : ruletest::FixtureCases(testdataOf(rule.code))) {
      cases.push_back({std::string(rule.code), std::move(dir)});
    }
  }
  return cases;
}

std::vector<std::string> implementedCodes() {
  std::vector<std::string> codes;
  for (const ImplementedRule& rule : ImplementedRules()) codes.emplace_back(rule.code);
  return codes;
}

const ImplementedRule& ruleOf(const std::string& code) {
  for (const ImplementedRule& rule : ImplementedRules()) {
    if (rule.code == code) return rule;
  }
  throw std::logic_error("no rule class for " + code);
}

class RuleFixture : public ::testing::TestWithParam<fixtureCase> {};

TEST_P(RuleFixture, WarningsAreTheAnnotatedOnes) {
  std::unique_ptr<analysis::Rule> rule = ruleOf(GetParam().code).make();
  ruletest::ExpectFixtureMatches(*rule, GetParam().dir);
}

INSTANTIATE_TEST_SUITE_P(Rules, RuleFixture, ::testing::ValuesIn(allFixtureCases()),
                         [](const ::testing::TestParamInfo<fixtureCase>& info) {
                           return info.param.code + "_" +
                                  std::filesystem::path(info.param.dir).filename().string();
                         });

class RuleIdentity : public ::testing::TestWithParam<std::string> {};

// A rule names its code and its catalogued group, so do its fresh
// instances, and it is proved by at least one fixture module.
TEST_P(RuleIdentity, NamesItsCodeAndGroupAndHasFixtures) {
  const std::string& code = GetParam();
  std::unique_ptr<analysis::Rule> rule = ruleOf(code).make();
  std::string_view group;
  for (const RuleCode& catalogued : RegisteredRuleCodes()) {
    if (catalogued.Name == code) group = catalogued.Group;
  }
  EXPECT_EQ(rule->Name(), code);
  EXPECT_EQ(rule->GetGroup(), group);
  EXPECT_EQ(rule->NewRule()->Name(), code);
  EXPECT_EQ(rule->NewRule()->GetGroup(), group);
  EXPECT_FALSE(ruletest::FixtureCases(testdataOf(code)).empty())
      << code << " has no fixture module under testdata/";
}

INSTANTIATE_TEST_SUITE_P(Rules, RuleIdentity, ::testing::ValuesIn(implementedCodes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
}  // namespace quarlo::rules
