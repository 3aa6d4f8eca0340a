/*
 * Checks AreSimilarVarStrings against tables of name pairs, first under the default tolerances and
 * then under configs that change one or two fields. Each pair is asked in both orders, so an
 * answer that depends on which name comes first fails.
 */
#include "analyzer/utils/similar_names.h"

#include <gtest/gtest.h>

#include <string>

namespace quarlo::utils {
namespace {

// The expectations of the tables below rest on these values; changing a default changes which of
// their pairs count as similar.
TEST(GetDefaultAreSimilarVarStringsConfig, Tolerances) {
  const AreSimilarVarStringsConfig config = GetDefaultAreSimilarVarStringsConfig();
  EXPECT_EQ(config.MaxDiffSubstringLength, 2);
  EXPECT_EQ(config.MaxDiffRatio, 0.4f);
  EXPECT_TRUE(config.IgnoreRegister);
  EXPECT_FALSE(config.IgnoreNumbers);
  EXPECT_TRUE(config.GeneralizeNumbers);
}

struct SimilarCase {
  std::string a;
  std::string b;
  bool want;
};

TEST(AreSimilarVarStrings, WithTheDefaults) {
  const SimilarCase cases[] = {
      {"maxWidth", "maxHeight", false},  // 5 of 9 differ
      {"item1", "item2", true},
      {"userID", "UserId", true},
      {"userName", "username", false},  // user against username, and a missing name
      {"userName", "UserNAME", true},
      {"userName", "userNames", true},
      {"count", "counters", true},  // 3 differences, but only 3 of 8
      {"cnt", "count", false},
      {"abcdefghij", "abcdefwxyz", true},  // 4 of 10: the ratio is not exceeded
      {"abcdefghij", "abcdevwxyz", false},
      {"v123", "v456", true},
      {"v\u0661\u0662\u0663", "v\u0664\u0665\u0666", false},  // only ASCII digits generalise
      {"item12345", "item", false},
      {"a1b", "ab", false},
      {"ab", "\u00E4b", false},  // lengths count bytes: 3 differences of 3
      {"", "", true},
      {"", "x", true},
      {"a.b", "a", false},
      {"x.maxWidth", "x.maxHeight", false},
      {"cfg.userID", "cfg.UserId", true},
      {"abc.x", "xyz.x", false},  // every link must pass
      {"a.", "a.", true},
  };
  // Both orders must agree, since the ratio is taken against the longer link whichever side it is
  // on.
  for (const SimilarCase& c : cases) {
    EXPECT_EQ(AreSimilarVarStrings(c.a, c.b), c.want) << c.a << " / " << c.b;
    EXPECT_EQ(AreSimilarVarStrings(c.b, c.a), c.want) << c.b << " / " << c.a;
  }
}

// Designated initializers leave every field they do not name at its default, so each row differs
// from the defaults only in what it lists.
TEST(AreSimilarVarStrings, WithOtherSettings) {
  struct Case {
    AreSimilarVarStringsConfig config;
    SimilarCase names;
  };
  // userName against UserNAME differs in case in 4 of 8 letters, a share of exactly 0.5: above
  // 0.4, but not above 0.5. maxWidth against maxHeight has 5 of 9 bytes differing, about 0.56, so
  // an allowance of 5 bytes or a ratio of 0.6 lets it pass, while 4 bytes does not.
  const Case cases[] = {
      {{.IgnoreRegister = false}, {"userName", "UserNAME", false}},
      {{.MaxDiffRatio = 0.5f, .IgnoreRegister = false}, {"userName", "UserNAME", true}},
      {{.IgnoreNumbers = true}, {"item12345", "item", true}},
      {{.IgnoreNumbers = true}, {"a1b", "ab", true}},
      {{.GeneralizeNumbers = false}, {"v123", "v456", false}},
      {{.MaxDiffSubstringLength = 5}, {"maxWidth", "maxHeight", true}},
      {{.MaxDiffSubstringLength = 4}, {"maxWidth", "maxHeight", false}},
      {{.MaxDiffRatio = 0.6f}, {"maxWidth", "maxHeight", true}},
      {{.MaxDiffSubstringLength = 0, .MaxDiffRatio = 0}, {"item1", "item2", true}},
      {{.MaxDiffSubstringLength = 0, .MaxDiffRatio = 0}, {"items", "item", false}},
  };
  // With both tolerances at zero, item1 still matches item2 because generalised digits count as
  // equal, yet items against item fails on its single difference.
  for (const Case& c : cases) {
    const SimilarCase& n = c.names;
    EXPECT_EQ(AreSimilarVarStrings(n.a, n.b, c.config), n.want) << n.a << " / " << n.b;
    EXPECT_EQ(AreSimilarVarStrings(n.b, n.a, c.config), n.want) << n.b << " / " << n.a;
  }
}

}  // namespace
}  // namespace quarlo::utils
