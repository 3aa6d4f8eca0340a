/*
 * Checks ParseFormat on the three names and near misses: wrong case, empty, unknown and a trailing
 * space all give nothing.
 */
#include "analyzer/convert/format.h"

#include <gtest/gtest.h>

namespace quarlo::convert {
namespace {

TEST(ParseFormat, AcceptsOnlyTheThreeNames) {
  struct Case {
    std::string_view name;
    std::optional<Format> want;
  };
  const Case cases[] = {
      {"text", Format::kText}, {"sarif", Format::kSarif}, {"html", Format::kHtml},
      {"HTML", std::nullopt},  {"", std::nullopt},        {"json", std::nullopt},
      {"text ", std::nullopt},
  };
  // The name is printed with a failure to tell the cases apart.
  for (const Case& c : cases) EXPECT_EQ(ParseFormat(c.name), c.want) << c.name;
}

}  // namespace
}  // namespace quarlo::convert
