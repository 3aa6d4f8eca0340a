// The fixture driver, proved with a rule that exists only here.
#include "tests/ruletest/ruletest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analyzer/analysis/context.h"
#include "tests/ruletest/match.h"
#include "tests/testutil/process.h"

namespace quarlo::ruletest {
namespace {

namespace ast = gomodel::ast;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using ::testing::UnorderedElementsAreArray;

// callWarner warns at every call of bad (level 1) and of maybe (level 2).
class callWarner final : public analysis::IVisitCallExprRule {
 public:
  // The name is the rule code the driver matches against annotations, as the expected "V9101"
  // texts below show.
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9101"; }
  // NewRule makes a fresh instance, which is what the driver uses each time it builds its one-rule
  // list.
  std::unique_ptr<analysis::Rule> NewRule() const override {
    return std::make_unique<callWarner>();
  }
  void VisitCallExpr(const ast::CallExpr& call, analysis::RuleContext& ctx) override {
    // A call whose Fun is not a plain identifier gives nullptr here and raises nothing.
    const auto* name = ast::As<ast::Ident>(call.Fun);
    if (name == nullptr) return;
    // Level 0 means the call is neither bad nor maybe, and no warning is added.
    int level = name->Name == "bad" ? 1 : name->Name == "maybe" ? 2 : 0;
    if (level > 0) ctx.AddWarning(analysis::NewWarningAtNode(*this, call, "call", level).Build());
  }
};

std::string testdata(const std::string& name) {
  return testutil::SourcePath("tests/ruletest/testdata/" + name);
}

// The "matching" fixture's annotations agree exactly with callWarner's warnings, so no problem
// text is returned.
TEST(CheckFixture, AnnotatedWarningsMatchExactly) {
  EXPECT_THAT(CheckFixture(callWarner(), testdata("matching")), IsEmpty());
}

TEST(CheckFixture, NamesMissingExtraAndMalformedWithFileAndLine) {
  EXPECT_THAT(CheckFixture(callWarner(), testdata("mismatched")),
              UnorderedElementsAre("calls.go:10: malformed want annotation 'X12'",
                                   "calls.go:7: unexpected warning V9101 (level 1): call",
                                   "calls.go:8: unexpected warning V9101 (level 2): call",
                                   "calls.go:8: missing warning V9101:1",
                                   "calls.go:9: missing warning V9101"));
}

// "absent" is not among the fixture cases listed at the end, and the check gives exactly one
// problem, the load failure.
TEST(CheckFixture, ModuleThatDoesNotLoadIsAProblem) {
  std::vector<std::string> problems = CheckFixture(callWarner(), testdata("absent"));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_THAT(problems[0], ::testing::HasSubstr("the fixture did not load"));
}

TEST(ParseWantAnnotations, ReadsCodesLevelsAndRepeats) {
  Annotations got = ParseWantAnnotations(
      "a() // want V8001\n"
      "b() // want V8001 V8002,V8002\n"
      "c() // want V8011:2\n"
      "d() // wanted V8001\n"
      "e() // want V8011:7 v8001\n"
      "f() // want\n",
      "x.go");
  std::vector<std::string> expected;
  for (const Expectation& want : got.expected) {
    expected.push_back(std::to_string(want.line) + " " + want.code +
                       (want.level ? ":" + std::to_string(*want.level) : ""));
  }
  EXPECT_THAT(expected, ElementsAre("1 V8001", "2 V8001", "2 V8002", "2 V8002", "3 V8011:2"));
  EXPECT_THAT(got.malformed, ElementsAre("x.go:5: malformed want annotation 'V8011:7'",
                                         "x.go:5: malformed want annotation 'v8001'"));
}

// Patterns and further positions belong to the code before them.
TEST(ParseWantAnnotations, ReadsPatternsAndFurtherPositions) {
  // The doubled escapes are C++ ones: the parser sees \\. and \"q\", keeps \. for RE2 and
  // unescapes the quotes.
  Annotations got = ParseWantAnnotations(
      "a() // want V8001 \"Identical 'a' \\\\. \\\"q\\\"\" @-2 @+1 V8002\n"
      "b() // want V8004:1 `Check lines: 9, 7\\.` @-3\n",
      "x.go");
  ASSERT_EQ(got.expected.size(), 3u);
  EXPECT_THAT(got.malformed, IsEmpty());
  EXPECT_EQ(got.expected[0].message, "Identical 'a' \\. \"q\"");
  // The pattern and both positions belong to V8001; V8002, read after them, starts with none.
  EXPECT_EQ(got.expected[0].furtherOffsets, (std::vector<int>{-2, 1}));
  EXPECT_FALSE(got.expected[1].message.has_value());
  EXPECT_FALSE(got.expected[1].furtherOffsets.has_value());
  EXPECT_EQ(got.expected[2].level, 1);
  EXPECT_EQ(got.expected[2].message, "Check lines: 9, 7\\.");
  EXPECT_EQ(got.expected[2].furtherOffsets, (std::vector<int>{-3}));
  EXPECT_EQ(Describe(got.expected[2]), "V8004:1 `Check lines: 9, 7\\.` @-3");
}

TEST(ParseWantAnnotations, RefusesPartsThatBelongToNoCode) {
  struct badCase {
    std::string line;
    std::string problem;
  };
  // Contains is used because one line may give several problems. After "X1" is refused, the
  // current code is cleared, so "p" also gives "a pattern that follows no rule code 'p'". The
  // invalid-pattern text carries RE2's own error message.
  const std::vector<badCase> cases = {
      {"f() // want \"alone\"", "x.go:1: a pattern that follows no rule code 'alone'"},
      {"f() // want @-1 V8001", "x.go:1: a position that follows no rule code '@-1'"},
      {"f() // want V8001 \"a\" \"b\"", "x.go:1: a pattern that follows no rule code 'b'"},
      {"f() // want V8001 \"open", "x.go:1: unterminated pattern '\"open'"},
      {"f() // want V8001 `open", "x.go:1: unterminated pattern '`open'"},
      {"f() // want V8001 @0", "x.go:1: malformed position '@0'"},
      {"f() // want V8001 @2", "x.go:1: malformed position '@2'"},
      {"f() // want V8001 @-x", "x.go:1: malformed position '@-x'"},
      {"f() // want X1 \"p\"", "x.go:1: malformed want annotation 'X1'"},
      {"f() // want V8001 \"(\"", "x.go:1: invalid pattern (missing ): () '('"},
  };
  for (const badCase& c : cases) {
    Annotations got = ParseWantAnnotations(c.line, "x.go");
    EXPECT_THAT(got.malformed, Contains(c.problem)) << c.line;
  }
}

// The primary and further positions are all in /m/x.go, so with dir "/m" the warning names file
// x.go.
analysis::Diagnostic warning(std::string code, int line, std::string message,
                             std::vector<uint64_t> further = {}, int level = 1) {
  analysis::Diagnostic d;
  d.Rule = std::move(code);
  d.Message = std::move(message);
  d.Level = level;
  d.Positions.push_back({"/m/x.go", static_cast<uint64_t>(line)});
  for (uint64_t at : further) d.Positions.push_back({"/m/x.go", at});
  return d;
}

// The expectation is in x.go with any level.
Expectation want(std::string code, int line, std::optional<std::string> message = std::nullopt,
                 std::optional<std::vector<int>> further = std::nullopt) {
  return {"x.go", line, std::move(code), std::nullopt, std::move(message), std::move(further)};
}

// A pattern must match the whole message, further positions are compared
// in order, and a loose expectation never takes the warning that a strict
// one on the same line needs.
TEST(MatchWarnings, ComparesWholeMessagesAndFurtherLinesAndPairsAsManyAsCan) {
  struct matchCase {
    std::string name;
    std::vector<Expectation> expected;
    std::vector<analysis::Diagnostic> found;
    std::vector<std::string> problems;
  };
  // "pattern matching a part only" fails because the match must cover the whole message, and "a
  // further position too many" fails on the position count. "loose expectation listed first" needs
  // the augmenting search to move the warning "second" onto the "second" pattern.
  const std::vector<matchCase> cases = {
      {"pattern matches whole message",
       {want("V8001", 5, "a .* c")},
       {warning("V8001", 5, "a b c")},
       {}},
      {"pattern matching a part only",
       {want("V8001", 5, "b")},
       {warning("V8001", 5, "a b c")},
       {"x.go:5: unexpected warning V8001 (level 1): a b c", "x.go:5: missing warning V8001 `b`"}},
      {"further lines in order",
       {want("V8004", 9, std::nullopt, std::vector<int>{-2})},
       {warning("V8004", 9, "m", {7})},
       {}},
      {"wrong further line",
       {want("V8004", 9, std::nullopt, std::vector<int>{-1})},
       {warning("V8004", 9, "m", {7})},
       {"x.go:9: unexpected warning V8004 (level 1): m (further positions at lines 7)",
        "x.go:9: missing warning V8004 @-1"}},
      {"further positions unchecked when not named",
       {want("V8004", 9)},
       {warning("V8004", 9, "m", {7, 8})},
       {}},
      {"a further position too many",
       {want("V8004", 9, std::nullopt, std::vector<int>{-2})},
       {warning("V8004", 9, "m", {7, 8})},
       {"x.go:9: unexpected warning V8004 (level 1): m (further positions at lines 7, 8)",
        "x.go:9: missing warning V8004 @-2"}},
      {"loose expectation listed first",
       {want("V8001", 5), want("V8001", 5, "second")},
       {warning("V8001", 5, "second"), warning("V8001", 5, "first")},
       {}},
  };
  // "/m" is the directory that the paths made by warning() lie under.
  for (const matchCase& c : cases) {
    EXPECT_THAT(MatchWarnings(c.expected, c.found, "/m"), UnorderedElementsAreArray(c.problems))
        << c.name;
  }
}

// testdata("") names the testdata directory itself, and each case is compared by the last path
// component after its final '/'.
TEST(FixtureCases, ListsModuleDirectoriesInNameOrder) {
  std::vector<std::string> names;
  for (const std::string& dir : FixtureCases(testdata(""))) {
    names.push_back(dir.substr(dir.rfind('/') + 1));
  }
  EXPECT_THAT(names, ElementsAre("matching", "mismatched", "ssawalk"));
}

}  // namespace
}  // namespace quarlo::ruletest
