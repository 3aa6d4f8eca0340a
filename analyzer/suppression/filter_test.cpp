#include "analyzer/suppression/filter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace quarlo::suppression {
namespace {

// generalCodes returns V8001 to V8040, spelled out independently of the catalogue.
std::vector<std::string> generalCodes() {
  std::vector<std::string> codes;
  for (int n = 8001; n <= 8040; ++n) codes.push_back("V" + std::to_string(n));
  return codes;
}

std::vector<std::string> allCodes() {
  std::vector<std::string> codes = generalCodes();
  codes.push_back("V5901");
  return codes;
}

FilteredPosition at(std::string file, int64_t line = kNoFilteredLine) {
  return FilteredPosition{std::move(file), line};
}

TEST(StringsToSuppressionFileFilters, ParsesEveryPart) {
  struct Case {
    std::string text;
    SuppressionFileFilter want;
  };
  const std::vector<std::string> none;
  const Case cases[] = {
      // The documented examples.
      {"V8001", {{"V8001"}, {}, std::nullopt}},
      {"GA:1,2", {generalCodes(), {1, 2}, std::nullopt}},
      {"V8001-V8010:1-2",
       {{"V8001", "V8002", "V8003", "V8004", "V8005", "V8006", "V8007", "V8008", "V8009", "V8010"},
        {1, 2},
        std::nullopt}},
      {"ALL::main.go", {allCodes(), {}, at("main.go")}},
      {"V8013::util.go:42", {{"V8013"}, {}, at("util.go", 42)}},
      {"::main.go:10", {none, {}, at("main.go", 10)}},
      // The empty filter has no part at all, so it matches every warning.
      {"", {none, {}, std::nullopt}},
      {" \t\n", {none, {}, std::nullopt}},
      // White space around the whole string, Unicode white space included, is dropped.
      {"  V8002\t", {{"V8002"}, {}, std::nullopt}},
      {"\xC2\xA0V8002\xE2\x80\x83", {{"V8002"}, {}, std::nullopt}},
      // Groups and ranges.
      {"OWASP", {{"V5901"}, {}, std::nullopt}},
      {"GA", {generalCodes(), {}, std::nullopt}},
      {"V5901-V8002", {{"V5901", "V8001", "V8002"}, {}, std::nullopt}},
      {"V8040-V8040", {{"V8040"}, {}, std::nullopt}},
      // Levels: 4 is accepted, lists are kept sorted and once, ranges are inclusive.
      {"V8001:4", {{"V8001"}, {4}, std::nullopt}},
      {"V8001:3,1,2", {{"V8001"}, {1, 2, 3}, std::nullopt}},
      {"OWASP:1,2,3,4", {{"V5901"}, {1, 2, 3, 4}, std::nullopt}},
      {"GA:2-2", {generalCodes(), {2}, std::nullopt}},
      {"V8001:1-4", {{"V8001"}, {1, 2, 3, 4}, std::nullopt}},
      // Locations: the base name counts; a name without extension is accepted.
      {"::Makefile", {none, {}, at("Makefile")}},
      {"::cmd/app/main.go", {none, {}, at("main.go")}},
      {"::/abs/dir/", {none, {}, at("dir")}},
      {"::.go", {none, {}, at(".go")}},
      {"::a.go :7", {none, {}, at("a.go", 7)}},
      {"V8001:1::a.go", {{"V8001"}, {1}, at("a.go")}},
      {"GA:1-3::pkg/x.go:5", {generalCodes(), {1, 2, 3}, at("x.go", 5)}},
      // The line is the last ":number"; earlier colons belong to the file.
      {"::a:b.go:12", {none, {}, at("a:b.go", 12)}},
      {"::h\u00e9llo/\u00fcber.go:2", {none, {}, at("\u00fcber.go", 2)}},
      {"::main.go:0", {none, {}, at("main.go", 0)}},
      {"::main.go:007", {none, {}, at("main.go", 7)}},
      {"::main.go:9223372036854775807", {none, {}, at("main.go", INT64_MAX)}},
  };
  for (const auto& c : cases) {
    SuppressionFileFiltersResult got = StringsToSuppressionFileFilters({c.text});
    ASSERT_EQ(got.error, nullptr) << c.text << ": " << got.error->Error();
    ASSERT_EQ(got.filters.size(), 1u) << c.text;
    const SuppressionFileFilter& filter = got.filters.front();
    EXPECT_EQ(filter.Rules, c.want.Rules) << c.text;
    EXPECT_EQ(filter.Levels, c.want.Levels) << c.text;
    EXPECT_EQ(filter.Position, c.want.Position) << c.text;
  }
}

TEST(StringsToSuppressionFileFilters, RejectsMalformedFilters) {
  struct Case {
    std::string text;
    std::string wantError;
  };
  const Case cases[] = {
      // Outside the syntax; the message quotes the trimmed string.
      {"V8001:5", R"(Filter string has incorrect format: "V8001:5")"},
      {"V8001:0", R"(Filter string has incorrect format: "V8001:0")"},
      {"  V8001:5 ", R"(Filter string has incorrect format: "V8001:5")"},
      {"ga", R"(Filter string has incorrect format: "ga")"},
      {"8001", R"(Filter string has incorrect format: "8001")"},
      {":1", R"(Filter string has incorrect format: ":1")"},
      {"V8001::", R"(Filter string has incorrect format: "V8001::")"},
      {"V8001:1,2,3,4,1", R"(Filter string has incorrect format: "V8001:1,2,3,4,1")"},
      {"V8001:1-2-3", R"(Filter string has incorrect format: "V8001:1-2-3")"},
      {"V8001-V8002-V8003", R"(Filter string has incorrect format: "V8001-V8002-V8003")"},
      {"V8001 :1", R"(Filter string has incorrect format: "V8001 :1")"},
      {"GA,OWASP", R"(Filter string has incorrect format: "GA,OWASP")"},
      {"::a.go\nb.go", R"(Filter string has incorrect format: "::a.go\nb.go")"},
      // Levels that repeat or run backwards.
      {"GA:1,1", R"(Part of filter string has incorrect format: "1,1")"},
      {"GA:3-1", R"(Part of filter string has incorrect format: "3-1")"},
      {"V8001:2,3,2::a.go", R"(Part of filter string has incorrect format: "2,3,2")"},
      // Codes that are not registered, alone or as an end of a range.
      {"V9999", R"("V9999" rule does not exist.)"},
      {"V08001", R"("V08001" rule does not exist.)"},
      {"V8001-V9999", R"("V9999" rule does not exist.)"},
      {"V1000-V8001:1", R"("V1000" rule does not exist.)"},
      // A range whose end comes before its start names no rule.
      {"V8005-V8001", R"(Part of filter string has incorrect format: "V8005-V8001")"},
      {"V8001-V5901::a.go", R"(Part of filter string has incorrect format: "V8001-V5901")"},
      // Locations that are not Go files.
      {"::main.txt",
       R"(Part of filter string has incorrect format: "main.txt". The golang file name is expected.)"},
      {"V8001::dir/main.GO:3",
       R"(Part of filter string has incorrect format: "main.GO". The golang file name is expected.)"},
      {"::main.",
       R"(Part of filter string has incorrect format: "main.". The golang file name is expected.)"},
      {"::main.go:",
       R"(Part of filter string has incorrect format: "main.go:". The golang file name is expected.)"},
      {"::main.go:x1",
       R"(Part of filter string has incorrect format: "main.go:x1". The golang file name is expected.)"},
      {"::m\"a\tin.txt",
       R"(Part of filter string has incorrect format: "m\"a\tin.txt". The golang file name is expected.)"},
      // Locations whose base name is blank or the root name no file.
      {"::\r\r:2",
       R"(Part of filter string has incorrect format: "\r\r". The golang file name is expected.)"},
      {"V8001::dir/ \t/",
       R"(Part of filter string has incorrect format: "dir/ \t/". The golang file name is expected.)"},
      {"::/",
       R"(Part of filter string has incorrect format: "/". The golang file name is expected.)"},
      // A line beyond 64 bits.
      {"::main.go:9223372036854775808",
       R"(Part of filter string has incorrect format: "9223372036854775808")"},
  };
  for (const auto& c : cases) {
    SuppressionFileFiltersResult got = StringsToSuppressionFileFilters({c.text});
    ASSERT_NE(got.error, nullptr) << c.text;
    EXPECT_EQ(got.error->Error(), c.wantError) << c.text;
    EXPECT_TRUE(got.filters.empty()) << c.text;
  }
}

TEST(StringsToSuppressionFileFilters, KeepsTheOrderAndStopsAtTheFirstError) {
  SuppressionFileFiltersResult two = StringsToSuppressionFileFilters({"V8002", "V8001:1,2"});
  ASSERT_EQ(two.error, nullptr);
  ASSERT_EQ(two.filters.size(), 2u);
  EXPECT_EQ(two.filters[0].Rules, std::vector<std::string>{"V8002"});
  EXPECT_EQ(two.filters[1].Rules, std::vector<std::string>{"V8001"});
  EXPECT_EQ(two.filters[1].Levels, (std::vector<int64_t>{1, 2}));

  SuppressionFileFiltersResult bad =
      StringsToSuppressionFileFilters({"V8001", "V9999", "V8005-V8001", "x"});
  ASSERT_NE(bad.error, nullptr);
  EXPECT_EQ(bad.error->Error(), R"("V9999" rule does not exist.)");
  EXPECT_TRUE(bad.filters.empty());

  SuppressionFileFiltersResult none = StringsToSuppressionFileFilters({});
  EXPECT_EQ(none.error, nullptr);
  EXPECT_TRUE(none.filters.empty());
}

// Bytes that are not UTF-8 cannot break the parse: a file name holding them is
// an ordinary name, and the message shows them escaped.
TEST(StringsToSuppressionFileFilters, TakesFileNamesThatAreNotUtf8) {
  SuppressionFileFiltersResult goFile = StringsToSuppressionFileFilters({"::\xff\xfe.go:3"});
  ASSERT_EQ(goFile.error, nullptr) << goFile.error->Error();
  ASSERT_EQ(goFile.filters.size(), 1u);
  EXPECT_EQ(goFile.filters[0].Position, at("\xff\xfe.go", 3));

  SuppressionFileFiltersResult text = StringsToSuppressionFileFilters({"::\xff.txt"});
  ASSERT_NE(text.error, nullptr);
  EXPECT_EQ(
      text.error->Error(),
      R"(Part of filter string has incorrect format: "\xff.txt". The golang file name is expected.)");
}

}  // namespace
}  // namespace quarlo::suppression
