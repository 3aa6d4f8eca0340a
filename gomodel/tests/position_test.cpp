// The corners of the position table that the fixture dumps do not reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gomodel/token/line_table.h"
#include "gomodel/token/position.h"
#include "gomodel/token/token.h"

namespace quarlo::gomodel::token {
namespace {

// lineStarts makes the starts of lines of the given lengths.
std::vector<int> lineStarts(const std::vector<int>& lengths, int first = 0) {
  std::vector<int> starts;
  int at = first;
  for (int n : lengths) {
    starts.push_back(at);
    at += n;
  }
  return starts;
}

// The compact table answers as a plain array of the starts does, at every
// offset: around its groups of lines and the lines too long for a byte.
TEST(LineTable, AnswersAsTheStartsDo) {
  std::vector<int> mixed;
  for (int i = 0; i < 200; ++i) mixed.push_back(i % 7 == 0 ? 255 + i % 3 : 1 + i % 90);
  struct tableCase {
    const char* name;
    std::vector<int> starts;
  };
  std::vector<tableCase> cases = {
      {"no line", {}},
      {"one line", {0}},
      {"first line later", lineStarts({3, 4}, 5)},
      {"a whole group", lineStarts(std::vector<int>(32, 10))},
      {"a group and one", lineStarts(std::vector<int>(33, 10))},
      {"lines of 255, 256 and 70000 bytes", lineStarts({255, 256, 70000, 1, 255, 256})},
      {"mixed", lineStarts(mixed)},
  };
  for (const tableCase& c : cases) {
    LineTable table(c.starts);
    ASSERT_EQ(table.Count(), static_cast<int>(c.starts.size())) << c.name;
    for (size_t i = 0; i < c.starts.size(); ++i) {
      EXPECT_EQ(table.Start(static_cast<int>(i)), c.starts[i]) << c.name << " line " << i;
    }
    int end = c.starts.empty() ? 3 : c.starts.back() + 300;
    for (int offset = -1; offset <= end; ++offset) {
      auto it = std::upper_bound(c.starts.begin(), c.starts.end(), offset);
      int want = static_cast<int>(it - c.starts.begin()) - 1;
      ASSERT_EQ(table.Search(offset), want) << c.name << " offset " << offset;
    }
  }
}

TEST(FileSet, FileLookupAtTheEdges) {
  FileSet fset;
  File* a = fset.AddFile("a.go", -1, 10);  // positions 1..11
  File* b = fset.AddFile("b.go", -1, 0);   // position 12
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(fset.File(NoPos), nullptr);
  EXPECT_EQ(fset.File(1), a);
  EXPECT_EQ(fset.File(11), a);  // a file's end position is its own
  EXPECT_EQ(fset.File(12), b);
  EXPECT_EQ(fset.File(13), nullptr);
  EXPECT_EQ(fset.AddFile("c.go", 5, 1), nullptr);  // overlaps a
  EXPECT_EQ(fset.AddFile("big.go", -1, 0x7fffffff), nullptr);
}

TEST(File, PositionsClampAndSpellAsGoDoes) {
  FileSet fset;
  File* f = fset.AddFile("x.go", 100, 20);
  ASSERT_TRUE(f->SetLines({0, 5, 12}));
  EXPECT_FALSE(f->SetLines({0, 5, 5}));  // not increasing
  EXPECT_FALSE(f->SetLines({0, 20}));    // not inside the file
  EXPECT_EQ(f->LineCount(), 3);
  struct {
    Pos pos;
    std::string spelled;
    int offset;
  } cases[] = {
      {100, "x.go:1:1", 0},  {106, "x.go:2:2", 6}, {120, "x.go:3:9", 20},
      {130, "x.go:3:9", 20}, {90, "x.go:1:1", 0},  // clamped to the file
  };
  for (const auto& c : cases) {
    Position p = f->PositionFor(c.pos, true);
    EXPECT_EQ(p.String(), c.spelled) << c.pos;
    EXPECT_EQ(p.Offset, c.offset) << c.pos;
  }
  EXPECT_EQ(f->PositionFor(NoPos, true).String(), "-");
  EXPECT_EQ(f->LineStart(2), 105);
  EXPECT_EQ(f->LineStart(4), NoPos);
  EXPECT_EQ((Position{"", 0, 3, 0}).String(), "3");
  EXPECT_EQ((Position{"", 0, 3, 4}).String(), "3:4");
  EXPECT_EQ((Position{"f.go", 0, 0, 0}).String(), "f.go");
}

TEST(File, DirectivesAreKeptOnlyInOrderAndInside) {
  FileSet fset;
  File* f = fset.AddFile("x.go", -1, 20);
  f->AddLineColumnInfo(5, "a.go", 10, 0);
  f->AddLineColumnInfo(5, "b.go", 1, 1);   // not beyond the last one
  f->AddLineColumnInfo(20, "c.go", 1, 1);  // at the end of the file
  ASSERT_EQ(f->LineInfos().size(), 1u);
  EXPECT_EQ(f->LineInfos()[0].Filename, "a.go");
}

TEST(Token, SpellingsAndClasses) {
  EXPECT_EQ(String(Token::ADD), "+");
  EXPECT_EQ(String(Token::AND_NOT_ASSIGN), "&^=");
  EXPECT_EQ(String(Token::FUNC), "func");
  EXPECT_EQ(String(static_cast<Token>(3)), "token(3)");
  EXPECT_EQ(String(static_cast<Token>(1000)), "token(1000)");
  EXPECT_EQ(Precedence(Token::LOR), 1);
  EXPECT_EQ(Precedence(Token::MUL), 5);
  EXPECT_EQ(Precedence(Token::LPAREN), LowestPrec);
  EXPECT_TRUE(IsOperator(Token::TILDE));
  EXPECT_TRUE(IsKeyword(Token::RANGE));
  EXPECT_TRUE(IsLiteral(Token::IMAG));
  EXPECT_EQ(Lookup("select"), Token::SELECT);
  EXPECT_EQ(Lookup("selects"), Token::IDENT);
  EXPECT_TRUE(IsExported("Élan"));
  EXPECT_TRUE(IsExported("Ωmega"));
  EXPECT_FALSE(IsExported("élan"));
  EXPECT_FALSE(IsExported("_X"));
  EXPECT_FALSE(IsExported(""));
  EXPECT_FALSE(IsExported("\xff"));
}

// The comparison operators are exactly those of go/token's precedence 3.
TEST(Token, ComparisonsAreTheOperatorsOfPrecedenceThree) {
  int comparisons = 0;
  for (int t = 0; t < kTokenCount; ++t) {
    Token tok = static_cast<Token>(t);
    EXPECT_EQ(IsComparison(tok), Precedence(tok) == 3) << String(tok);
    comparisons += IsComparison(tok) ? 1 : 0;
  }
  EXPECT_EQ(comparisons, 6);
}

}  // namespace
}  // namespace quarlo::gomodel::token
