/*
 * Tests the glob translation. The first table checks the exact expression text for wildcard runs,
 * escaping, normalisation and empty input. The second checks matching through RE2::PartialMatch,
 * which the leading anchor and the end suffix turn into a match of the path itself or of anything
 * below it.
 */
#include "analyzer/pathutil/glob.h"

#include <gtest/gtest.h>

namespace quarlo::pathutil {
namespace {

TEST(GlobRegexpTextTest, TranslatesWildcardsAndEscapesLiterals) {
  struct Case {
    std::string glob, want;
  };
  // The expected texts show the rules: a leading wildcard opens no group, each literal stretch
  // between wildcards forms its own group, and backslashed or space-padded patterns equal their
  // slash-normalised form.
  const Case cases[] = {
      {"*.go", R"(^.*?(\.go)($|/.*?$))"},
      {"/home/u/proj/vendor", R"(^(\/home\/u\/proj\/vendor)($|/.*?$))"},
      {"/home/u/proj/src/*", R"(^(\/home\/u\/proj\/src\/).*?($|/.*?$))"},
      {"*/vendor/*", R"(^.*?(\/vendor\/).*?($|/.*?$))"},
      {"a*b?c", R"(^(a).*?(b).(c)($|/.*?$))"},
      {"*", R"(^.*?($|/.*?$))"},
      {"**/x", R"(^.*?(\/x)($|/.*?$))"},
      {"?*x", R"(^..*?(x)($|/.*?$))"},
      {"*?*", R"(^.*?..*?($|/.*?$))"},
      {"a b-c_d", R"(^(a\ b\-c\_d)($|/.*?$))"},
      {"[ab]+(x)|y{2}^$", R"(^(\[ab\]\+\(x\)\|y\{2\}\^\$)($|/.*?$))"},
      {"  /a//b  ", R"(^(\/a\/b)($|/.*?$))"},
      {"\\a\\b", R"(^(\/a\/b)($|/.*?$))"},
      {"///", R"(^(\/\/)($|/.*?$))"},
      {"/d\xc3\xa9j\xc3\xa0", "^(\\/d\xc3\xa9j\xc3\xa0)($|/.*?$)"},
      {"", R"(^($|/.*?$))"},
  };
  for (const auto& c : cases) EXPECT_EQ(GlobRegexpText(c.glob), c.want) << c.glob;
}

TEST(GlobToRegexpTest, MatchesPathsAndWhatLiesBelowThem) {
  struct Case {
    std::string glob, path;
    bool match;
  };
  // Matching starts at the path's start, so "src/a.go" needs a path that begins with it; "[ab]"
  // and "+" are literals, not a class or repetition.
  const Case cases[] = {
      {"*", "/any/path/at/all.go", true},
      {"*.go", "/p/a.go", true},
      {"*.go", "/p/a.go.txt", false},  // a match ends at the end or at a separator
      {"*.go", "/p/x.go/inner", true},
      {"*.go", "/p/ago", false},
      {"/home/u/proj/vendor", "/home/u/proj/vendor/x/y.go", true},
      {"/home/u/proj/vendor", "/home/u/proj/vendor", true},
      {"/home/u/proj/vendor", "/home/u/proj/vendored/y.go", false},
      {"/home/u/proj/vendor", "/x/home/u/proj/vendor", false},
      {"src/a.go", "/p/src/a.go", false},  // a relative pattern is anchored at the start
      {"src/a.go", "src/a.go", true},
      {"*/vendor/*", "/p/q/vendor/m/a.go", true},
      {"*/vendor/*", "/p/vendors/a.go", false},
      {"/p/a?.go", "/p/ab.go", true},
      {"/p/a?.go", "/p/a.go", false},
      {"/p?x", "/p/x", true},  // "?" matches a separator too
      {"/p/[ab].go", "/p/a.go", false},
      {"/p/[ab].go", "/p/[ab].go", true},
      {"/p/a+b.go", "/p/a+b.go", true},
      {"/p/a+b.go", "/p/aab.go", false},
      {"/d\xc3\xa9j\xc3\xa0/*", "/d\xc3\xa9j\xc3\xa0/x.go", true},
  };
  for (const auto& c : cases) {
    auto compiled = GlobToRegexp(c.glob);
    // ASSERT ends the test at the first pattern that fails to compile, before the null regexp is
    // dereferenced.
    ASSERT_EQ(compiled.error, nullptr) << c.glob;
    // PartialMatch is enough here because the translated expression anchors both ends itself.
    EXPECT_EQ(RE2::PartialMatch(c.path, *compiled.regexp), c.match) << c.glob << " on " << c.path;
  }
}

TEST(GlobToRegexpTest, DoubledSlashConvertsLikeOne) {
  auto single = GlobToRegexp("/p/vendor/*");
  // After the doubled slash is reduced, this compiles to the same pattern text as the single-slash
  // form.
  auto doubled = GlobToRegexp("/p//vendor/*");
  ASSERT_NE(single.regexp, nullptr);
  ASSERT_NE(doubled.regexp, nullptr);
  EXPECT_EQ(single.regexp->pattern(), doubled.regexp->pattern());
}

TEST(GlobToRegexpTest, InvalidTextIsAnErrorNotACrash) {
  // These bytes must make compilation fail with an error, not crash; only the "UTF-8" wording of
  // the message is checked.
  auto compiled = GlobToRegexp("/p/\xff\xfe");
  EXPECT_EQ(compiled.regexp, nullptr);
  ASSERT_NE(compiled.error, nullptr);
  EXPECT_NE(compiled.error->Error().find("UTF-8"), std::string::npos) << compiled.error->Error();
}

}  // namespace
}  // namespace quarlo::pathutil
