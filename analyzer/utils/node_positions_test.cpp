// Lines, ranges and comments of fixture nodes.
#include "analyzer/utils/node_positions.h"

#include <gtest/gtest.h>

#include "analyzer/utils/helpers_fixture_test.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;
using testing::Fixture;
namespace token = gomodel::token;

// commentAt returns the start of the comment whose full text, markers included, is exactly text. A
// fixture without such a comment throws, so the test fails instead of running on NoPos.
token::Pos commentAt(const ast::File& file, std::string_view text) {
  for (const ast::CommentGroup* group : file.Comments) {
    for (const ast::Comment* c : group->List) {
      if (c->Text == text) return c->Slash;
    }
  }
  throw std::runtime_error("no comment " + std::string(text));
}

TEST(GetLineNumber, LinesFollowLineDirectives) {
  Fixture fx("directed");
  const auto* sum = fx.Find<ast::BinaryExpr>("1 +\n\t2");
  // The fixture's line directives renumber its lines, so the expected 100 to 102 come from the
  // directives and not from physical lines.
  EXPECT_EQ(GetLineNumber(fx.Func(), fx.Fset()), 100);
  EXPECT_EQ(GetLineNumber(sum, fx.Fset()), 101);
  EXPECT_EQ(GetEndLineNumber(sum, fx.Fset()), 102);
}

TEST(GetLineNumber, StartAndEndOfAMultiLineNode) {
  Fixture fx("printing");
  const auto* lit = fx.Find<ast::CompositeLit>("[]int{\n\t1,\n\t2,\n}");
  int start = GetLineNumber(lit, fx.Fset());
  EXPECT_GT(start, 0);
  // The literal runs from its opening line to the closing brace three lines below, so its end line
  // is start + 3.
  EXPECT_EQ(GetEndLineNumber(lit, fx.Fset()), start + 3);
}

TEST(GetLineNumber, AbsentNodeGivesZero) {
  Fixture fx("printing");
  EXPECT_EQ(GetLineNumber(nullptr, fx.Fset()), 0);
  EXPECT_EQ(GetEndLineNumber(nullptr, fx.Fset()), 0);
  // An absent file set gives 0 even for a present node.
  EXPECT_EQ(GetLineNumber(fx.Func(), nullptr), 0);
}

TEST(Contains, ComparesSourceRanges) {
  Fixture fx("printing");
  const auto* sum = fx.Find<ast::BinaryExpr>("a*b + c");
  const auto* product = fx.Find<ast::BinaryExpr>("a * b");
  const auto* other = fx.Find<ast::BinaryExpr>("(a + b) * c");
  EXPECT_TRUE(Contains(sum, product));
  EXPECT_TRUE(Contains(sum, sum));
  EXPECT_FALSE(Contains(product, sum));
  // other is a separate expression elsewhere in the function, so its range does not lie inside
  // sum's.
  EXPECT_FALSE(Contains(sum, other));
  EXPECT_FALSE(Contains(nullptr, sum));
  EXPECT_FALSE(Contains(sum, nullptr));
}

TEST(GetCommentsBetween, StrictlyBetweenAndWithoutControlComments) {
  Fixture fx("commented");
  const ast::File& file = *fx.File();
  token::Pos first = fx.Func()->Body->List[0]->Pos();
  token::Pos second = fx.Func()->Body->List[1]->Pos();
  token::Pos note = commentAt(file, "// note");
  token::Pos block = commentAt(file, "/* block */");
  struct Case {
    const char* name;
    token::Pos from;
    token::Pos to;
    const char* want;
  };
  // The middle two cases each put one bound exactly on a comment's own start, which shows the
  // strict comparison at that end. The reversed range shows that nothing matches when the bounds
  // are swapped.
  const Case cases[] = {
      {"between the statements", first, second, "// note/* block */"},
      {"a comment at the first position is out", note, second, "/* block */"},
      {"a comment at the second position is out", first, block, "// note"},
      {"reversed range", second, first, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetCommentsBetween(file.Comments, c.from, c.to), c.want) << c.name;
  }
  // An empty comment list yields the empty text, whatever the bounds.
  EXPECT_EQ(GetCommentsBetween({}, first, second), "");
}

}  // namespace
}  // namespace quarlo::utils
