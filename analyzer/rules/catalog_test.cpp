#include "analyzer/rules/catalog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quarlo::rules {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(CatalogTest, RegistryOrderIsGeneralRulesThenSecurity) {
  auto names = GetSliceSringRules();
  ASSERT_EQ(names.size(), 41u);
  EXPECT_EQ(names.front(), "V8001");
  EXPECT_EQ(names[39], "V8040");
  EXPECT_EQ(names.back(), "V5901");
}

TEST(CatalogTest, GetRulesFromString) {
  struct Case {
    std::string selector;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"V8001-V8003", {"V8001", "V8002", "V8003"}},
      {"V8003-V8001", {}},
      {"V5901-V8002", {"V5901", "V8001", "V8002"}},
      {"V8039-V9999", {"V8039", "V8040"}},  // an unknown end runs to the last code
      {"V9999-V8002", {}},                  // an unknown start never collects
      {"V8001-V8002-V8040", {"V8001", "V8002"}},
      {"OWASP", {"V5901"}},
      {"V8007 ", {"V8007"}},  // a single code is trimmed
      {"V1234", {"V1234"}},   // and not checked against the registry
      {" V8001", {}},         // a leading blank makes it a (missing) group
      {"ga", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetRulesFromString(c.selector), c.want) << c.selector;
  }
  auto general = GetRulesFromString("GA");
  EXPECT_EQ(general.size(), 40u);
  EXPECT_EQ(general.front(), "V8001");
  EXPECT_EQ(general.back(), "V8040");
  EXPECT_EQ(GetRulesFromString("ALL"), GetSliceSringRules());
}

TEST(CatalogTest, CheckIfRulesExist) {
  EXPECT_EQ(CheckIfRulesExist({" V8001 ", "V5901"}), nullptr);
  auto err = CheckIfRulesExist({" V8001 ", "V9999", "V0000"});
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(err->Error(), "\"V9999\" rule does not exist.");
  EXPECT_THAT(CheckIfRulesExist({}), nullptr);
}

}  // namespace
}  // namespace quarlo::rules
