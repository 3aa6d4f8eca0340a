/*
 * Checks LookupStructTag on rows of tag, key and expected value, covering spacing, escapes,
 * repeated keys, bad values and malformed pairs.
 */
#include "analyzer/utils/struct_tag.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quarlo::utils {
namespace {

// The answers are reflect.StructTag.Lookup's for the same tags.
TEST(LookupStructTag, FollowsTheReflectConvention) {
  struct Case {
    std::string tag;
    std::string key;
    std::optional<std::string> want;
  };
  // A repeated key yields its first value, and pairs need no separating space; a broken pair stops
  // the scan so later keys are unreachable, while a bad quoted value affects only a lookup of its
  // own key.
  const Case cases[] = {
      {R"(json:"name")", "json", "name"},
      {R"(json:"name,omitempty" yaml:"other ")", "yaml", "other "},
      {R"(  json:"a"   xml:"b")", "xml", "b"},
      {R"(json:"a\tb")", "json", "a\tb"},
      {R"(json:"a\"b")", "json", "a\"b"},
      {R"(json:"")", "json", ""},
      {R"(yaml:"first" yaml:"second")", "yaml", "first"},
      {R"(a:"1"b:"2")", "b", "2"},
      {R"(json:"bad\q" yaml:"x")", "yaml", "x"},  // a bad value fails only its own key
      {R"(json:"bad\q" yaml:"x")", "json", std::nullopt},
      {R"(json:"a" )", "yaml", std::nullopt},
      {R"(json: "a" yaml:"x")", "yaml", std::nullopt},  // a broken pair ends the scan
      {R"(json:a yaml:"x")", "yaml", std::nullopt},
      {R"("json":"a")", "json", std::nullopt},
      {R"(json:"unterminated)", "json", std::nullopt},
      {R"(js on:"a")", "on", std::nullopt},
      {R"(Json:"a")", "json", std::nullopt},
      {"", "json", std::nullopt},
  };
  // The message shows the tag and key of any failing row.
  for (const Case& c : cases) {
    EXPECT_EQ(LookupStructTag(c.tag, c.key), c.want) << c.tag << " / " << c.key;
  }
}

}  // namespace
}  // namespace quarlo::utils
