/*
 * Tests that the description table stays in step with the catalogue: the same size, the same codes
 * in the same order, and a lookup that yields the table's own entry. They also check that every
 * summary and help text is a non-empty single line without surrounding blanks, and that rule
 * levels lie between 1 and 3. Finally, they check that fail records are found only as fail records
 * and that near-miss codes are rejected.
 */
#include "analyzer/rules/descriptions.h"

#include <gtest/gtest.h>

#include "analyzer/rules/catalog.h"

namespace quarlo::rules {
namespace {

// checkText fails for a summary or help text that a converted report could
// not show as it is: empty, several lines, or with surrounding blanks.
void checkText(std::string_view code, std::string_view what, std::string_view text) {
  // Each failure message names the code and which text failed, so a report points straight at the
  // offending table entry.
  EXPECT_FALSE(text.empty()) << code << " " << what;
  EXPECT_EQ(text.find('\n'), std::string_view::npos) << code << " " << what;
  EXPECT_FALSE(text.starts_with(' ') || text.ends_with(' ')) << code << " " << what;
}

TEST(RuleDescriptions, EveryCataloguedRuleHasOneInCatalogueOrder) {
  const std::vector<RuleCode>& codes = RegisteredRuleCodes();
  const std::vector<RuleDescription>& descriptions = RuleDescriptions();
  // This is an ASSERT because a size mismatch would make the indexed loop below read past the
  // shorter vector.
  ASSERT_EQ(descriptions.size(), codes.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(descriptions[i].Code, codes[i].Name) << "entry " << i;
    ASSERT_NE(FindRuleDescription(codes[i].Name), nullptr) << codes[i].Name;
    // Comparing addresses proves that the lookup returns the table entry itself, not a second
    // entry with the same code.
    EXPECT_EQ(FindRuleDescription(codes[i].Name), &descriptions[i]);
  }
}

TEST(RuleDescriptions, TextsAreOneLineAndLevelsInRange) {
  for (const RuleDescription& d : RuleDescriptions()) {
    checkText(d.Code, "summary", d.Summary);
    checkText(d.Code, "help", d.Help);
    EXPECT_FALSE(d.Summary.ends_with('.')) << d.Code;
    // Summaries are capped at 72 characters. The help text must be longer than the summary so that
    // it adds something.
    EXPECT_LE(d.Summary.size(), 72u) << d.Code;
    EXPECT_GT(d.Help.size(), d.Summary.size()) << d.Code;
    EXPECT_GE(d.DefaultLevel, 1) << d.Code;
    EXPECT_LE(d.DefaultLevel, 3) << d.Code;
    // No rule code may also be a fail-record code.
    EXPECT_FALSE(IsFailRecord(d.Code)) << d.Code;
  }
}

TEST(RuleDescriptions, FailRecordsAreDescribedApart) {
  const std::string_view fails[] = {"V081", "V082", "V083"};
  ASSERT_EQ(FailRecordDescriptions().size(), std::size(fails));
  for (std::string_view code : fails) {
    EXPECT_TRUE(IsFailRecord(code)) << code;
    const RuleDescription* d = FindRuleDescription(code);
    ASSERT_NE(d, nullptr) << code;
    checkText(code, "summary", d->Summary);
    checkText(code, "help", d->Help);
  }
  // These are near misses: an empty code, the next fail number, an uncatalogued number, lower
  // case, and a trailing blank. Each must find nothing, because matching is exact.
  const std::string_view unknown[] = {"", "V084", "V9999", "v8001", "V8001 "};
  for (std::string_view code : unknown) {
    EXPECT_EQ(FindRuleDescription(code), nullptr) << code;
    EXPECT_FALSE(IsFailRecord(code)) << code;
  }
}

}  // namespace
}  // namespace quarlo::rules
