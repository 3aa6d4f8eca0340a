// What V8033's fixtures cannot say: the exact bytes of the hashes and key
// texts of the simplified trees, the operator forms, and the CWE.
#include "analyzer/rules/V8033/V8033.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analyzer/rules/V8033/names_ratio.h"
#include "analyzer/rules/V8033/simplified_ast.h"
#include "gomodel/token/token.h"
#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

using gomodel::token::Token;
using typos::simpleAstNode;

TEST(V8033, HashesWithFnv1a64) {
  struct Case {
    const char* text;
    uint64_t hash;
  };
  const Case cases[] = {
      {"", 0xcbf29ce484222325ULL},  // the offset basis
      {"a", 0xaf63dc4c8601ec8cULL},
      {"foobar", 0x85944171f73967e8ULL},
      {"Ident", 0x280f4aa1973e4ed5ULL},
      {"Member", 0x751678adb0aa2b23ULL},
      {"AssignStmt_=", 0xca05572ea58d06eeULL},
      {"BinaryExpr_<", 0x0f4068f2272e6b70ULL},
  };
  for (const Case& c : cases) EXPECT_EQ(typos::getStrHashe(c.text), c.hash) << c.text;
}

TEST(V8033, OrdersByTheSignedDifferenceOfHashes) {
  struct Case {
    uint64_t first;
    uint64_t second;
    bool swaps;
  };
  const Case cases[] = {
      {1, 2, false},
      {2, 1, true},
      {5, 5, false},
      // The difference wraps: 1 - max is 2, not negative.
      {UINT64_MAX, 1, false},
      // 2^63 apart reads as the most negative number.
      {0, 1ULL << 63, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(typos::hashOrderSwaps(c.first, c.second), c.swaps) << c.first << " " << c.second;
  }
}

TEST(V8033, WritesOperatorSuffixes) {
  struct Case {
    Token op;
    bool ordered;
    bool reverse;
    const char* suffix;
  };
  const Case cases[] = {
      {Token::ADD, true, false, "_+"},      {Token::SUB, false, false, "_-"},
      {Token::MUL, true, false, "_*"},      {Token::QUO, false, false, "_/"},
      {Token::AND_NOT, true, false, "_&^"}, {Token::LAND, true, false, "_&&"},
      {Token::LSS, true, false, "_<"},      {Token::LEQ, true, true, "_>"},
      {Token::GEQ, true, true, "_<"},       {Token::SHL, false, false, "_<<"},
  };
  for (const Case& c : cases) {
    typos::binaryOperatorForm form = typos::binaryFormOf(c.op);
    EXPECT_EQ(form.isOrdered, c.ordered) << c.suffix;
    EXPECT_EQ(form.reverse, c.reverse) << c.suffix;
    EXPECT_EQ(form.suffix, c.suffix);
  }
}

TEST(V8033, SerialisesTreesAsTypeAndChilds) {
  simpleAstNode member{nullptr, "Member", {}, 0};
  simpleAstNode lit{nullptr, "BasicLit", {}, 0};
  simpleAstNode assign{nullptr, "AssignStmt_=", {&member, &lit}, 0};
  simpleAstNode less{nullptr, "BinaryExpr_<", {&member, &member}, 0};
  simpleAstNode both{nullptr, "BinaryExpr_&&", {&less}, 0};
  simpleAstNode quoted{nullptr, "KeyValueExpr_a\"b\\", {}, 0};
  struct Case {
    const simpleAstNode* tree;
    const char* json;
  };
  const Case cases[] = {
      {&member, R"({"Type":"Member","Childs":[]})"},
      {&assign, R"({"Type":"AssignStmt_=","Childs":[{"Type":"Member","Childs":[]},)"
                R"({"Type":"BasicLit","Childs":[]}]})"},
      {&both,
       R"({"Type":"BinaryExpr_\u0026\u0026","Childs":[{"Type":"BinaryExpr_\u003c","Childs":[)"
       R"({"Type":"Member","Childs":[]},{"Type":"Member","Childs":[]}]}]})"},
      {&quoted, R"({"Type":"KeyValueExpr_a\"b\\","Childs":[]})"},
  };
  for (const Case& c : cases) EXPECT_EQ(typos::toJsonSimplifiedAst(*c.tree), c.json);
}

TEST(V8033, RanksNamesByTheirShareOfDifferences) {
  struct Case {
    std::vector<std::string> a;
    std::vector<std::string> b;
    float ratio;
  };
  const Case cases[] = {
      {{"x"}, {"x"}, 0.0f},
      {{"x"}, {"y"}, 1.0f},
      {{"x"}, {"X"}, 0.5f},                  // a case difference counts half
      {{"user", "name"}, {"user"}, 0.5f},    // a part of four against none
      {{"ab"}, {"abcd"}, 0.5f},              // two missing characters out of four
      {{"item", "1"}, {"item", "2"}, 0.2f},  // one character of five
      {{}, {}, 0.0f},                        // names of underscores only
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(typos::calculateNamesDiffRatio(c.a, c.b), c.ratio);
  }
  EXPECT_EQ(typos::selectMostSimilarVariableByName("itemCount", {"total", "itemCounts", "items"}),
            1u);
  EXPECT_EQ(typos::selectMostSimilarVariableByName("x", {"y", "z"}), 0u);  // the first of a tie
}

// The warning stands at x of c.x in the second line and at x of c.x in the
// first; the candidate y of a.y shares the second line, which the report
// shows once.
TEST(V8033, CarriesCwe670AndPointsAtBothOccurrences) {
  std::vector<analysis::Diagnostic> found = ruletest::FixtureDiagnostics(
      *NewV8033Rule(), testutil::SourcePath("analyzer/rules/V8033/testdata/messages"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].CweId, 670u);
  std::vector<std::pair<uint64_t, uint64_t>> starts;
  for (const analysis::Position& p : found[0].Positions) {
    starts.emplace_back(p.StartLine, p.StartColumn);
  }
  EXPECT_EQ(starts, (std::vector<std::pair<uint64_t, uint64_t>>{{7, 16}, {6, 16}}));
}

}  // namespace
}  // namespace quarlo::rules
