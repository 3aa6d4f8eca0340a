// RuleContext on a hand-made position table: source slices and positions
// that a warning cannot resolve.
#include "analyzer/analysis/context.h"

#include "analyzer/analysis/line_hash.h"
#include "tests/testutil/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quarlo::analysis {
namespace {

namespace token = gomodel::token;

// Its name V9001 matches the //-V9001 comments in the sources below, which is what sets
// FalseAlarmMark there.
class namedRule final : public Rule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9001"; }
  std::unique_ptr<Rule> NewRule() const override { return std::make_unique<namedRule>(); }
};

// contextOver builds a context whose one file holds source, its lines
// recorded as the front end would.
class ContextOver : public ::testing::Test {
 protected:
  // size may exceed the source to model a table that knows more bytes than FileSrc. Line starts
  // are offset 0 plus each byte after a newline that still lies below size. For "package x\nvar y
  // = 1\n" with size 20 this gives {0, 10}; the final newline at 19 adds none.
  void SetUpSource(const std::string& source, int size) {
    file_ = fset_.AddFile("/src/x.go", -1, size);
    std::vector<int> lines{0};
    for (size_t i = 0; i < source.size(); ++i) {
      if (source[i] == '\n' && static_cast<int>(i) + 1 < size)
        lines.push_back(static_cast<int>(i) + 1);
    }
    file_->SetLines(lines);
    ctx_.Fset = &fset_;
    ctx_.FileName = "/src/x.go";
    ctx_.FileSrc = source;
  }
  // Converts a byte offset in the file to a Pos of the shared table.
  token::Pos at(int offset) const { return file_->Pos(offset); }

  token::FileSet fset_;
  token::File* file_ = nullptr;
  RuleContext ctx_;
};

TEST_F(ContextOver, GetSourceBetweenClampsToTheFile) {
  SetUpSource("package x\nvar y = 1\n", 20);
  struct Case {
    const char* name;
    token::Pos start;
    token::Pos end;
    std::string_view want;
  };
  // "end beyond the file" clamps 70 down to 20, giving bytes 10 to 19. "start outside every file"
  // has no file in the table, so it yields empty.
  const Case cases[] = {
      {"inside", at(0), at(7), "package"},
      {"end beyond the file", at(10), at(20) + 50, "var y = 1\n"},
      {"start equal to end", at(3), at(3), ""},
      {"start after end", at(7), at(3), ""},
      {"no start position", token::NoPos, at(5), ""},
      {"start outside every file", at(20) + 1000, at(20) + 1001, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ctx_.GetSourceBetween(c.start, c.end), c.want) << c.name;
}

TEST_F(ContextOver, GetSourceBetweenIsEmptyWhenTheSourceIsShorterThanTheTable) {
  // The table says 30 bytes but FileSrc has 10: an end at offset 25 is past the source and gives
  // empty, while 0 to 7 lies inside both.
  SetUpSource("package x\n", 30);  // the file changed on disk after loading
  EXPECT_EQ(ctx_.GetSourceBetween(at(0), at(25)), "");
  EXPECT_EQ(ctx_.GetSourceBetween(at(0), at(7)), "package");
}

TEST_F(ContextOver, WarningsThatCannotBeResolvedFailTheRule) {
  SetUpSource("package x\n\n\nvar y = 1\n", 24);
  ctx_.FileSrc = "package x\n";  // fewer lines than the position table knows
  namedRule rule;
  struct Case {
    const char* name;
    Warning warning;
    const char* message;
  };
  const Case cases[] = {
      {"line not in the source", NewWarningAtPoses(rule, {at(14)}, {at(17)}, "m", 1).Build(),
       "line 4"},
      {"fewer ends than starts", NewWarningAtPoses(rule, {at(0), at(1)}, {at(2)}, "m", 1).Build(),
       "2 start positions but only 1 end"},
      {"no position", NewWarningAtPoses(rule, {token::NoPos}, {at(2)}, "m", 1).Build(),
       "invalid start position"},
  };
  for (const Case& c : cases) {
    try {
      ctx_.AddWarning(c.warning);
      // Reached only when AddWarning returned without throwing RuleFailure.
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const RuleFailure& failure) {
      EXPECT_THAT(failure.what(), ::testing::HasSubstr(c.message)) << c.name;
    }
  }
  // No failed warning leaves a partial diagnostic behind.
  EXPECT_TRUE(ctx_.Diagnostics().empty());
}

TEST_F(ContextOver, WarningTakesHashesMessageAndSecurityIdentifiers) {
  SetUpSource("package x\nvar y = 1 //-V9001\n", 29);
  namedRule rule;
  // 65 bytes against the 4-byte "long" is 61 extra, one over the limit, so the short message is
  // kept.
  std::string verbose(61 + 4, 'v');
  ctx_.AddWarning(NewWarningAtPoses(rule, {at(10)}, {at(19)}, "long", 2)
                      .WithVerbose(verbose)
                      .WithCwe(570)
                      .WithOwaspId("OWASP-1")
                      .Build());
  // Empty position lists: this warning is dropped, which is why only one diagnostic is expected.
  ctx_.AddWarning(NewWarningAtPoses(rule, {}, {}, "nowhere", 1).Build());
  ASSERT_EQ(ctx_.Diagnostics().size(), 1u);
  const Diagnostic& d = ctx_.Diagnostics()[0];
  EXPECT_EQ(d.Rule, "V9001");
  EXPECT_EQ(d.Message, "long");  // the detailed text is more than 60 bytes longer
  EXPECT_EQ(d.Level, 2);
  EXPECT_EQ(d.CweId, 570u);
  EXPECT_EQ(d.SastId, "OWASP-1");
  EXPECT_TRUE(d.FalseAlarmMark);
  ASSERT_EQ(d.Positions.size(), 1u);
  const Position& p = d.Positions[0];
  EXPECT_EQ(p.StartLine, 2u);
  EXPECT_EQ(p.StartColumn, 1u);
  EXPECT_EQ(p.EndColumn, 10u);
  EXPECT_EQ(p.PrevLineHash, GetHashCodeQuarlo("package x"));
  EXPECT_EQ(p.CurLineHash, GetHashCodeQuarlo("var y = 1 //-V9001"));
  EXPECT_EQ(p.NextLineHash, 0u);  // the empty last line
}

TEST_F(ContextOver, EachPositionIsHashedAgainstItsOwnFile) {
  SetUpSource("package x\nvar y = 1\n", 20);
  testutil::TempDir dir;
  std::string otherText = "package y\n\nfunc f() {} //-V9001\n";
  std::string otherPath = dir.Write("y.go", otherText).string();
  token::File* other = fset_.AddFile(otherPath, -1, static_cast<int>(otherText.size()));
  other->SetLines({0, 10, 11});
  namedRule rule;
  // The first position lies in the other file, so its line text is read from disk for both the
  // hash and the false-alarm mark.
  ctx_.AddWarning(
      NewWarningAtPoses(rule, {other->Pos(11), at(10)}, {other->Pos(15), at(15)}, "m", 1).Build());
  ASSERT_EQ(ctx_.Diagnostics().size(), 1u);
  const Diagnostic& d = ctx_.Diagnostics()[0];
  ASSERT_EQ(d.Positions.size(), 2u);
  EXPECT_EQ(d.Positions[0].File, otherPath);
  EXPECT_EQ(d.Positions[0].CurLineHash, GetHashCodeQuarlo("func f() {} //-V9001"));
  EXPECT_EQ(d.Positions[1].File, "/src/x.go");
  EXPECT_EQ(d.Positions[1].PrevLineHash, GetHashCodeQuarlo("package x"));
  EXPECT_EQ(d.Positions[1].CurLineHash, GetHashCodeQuarlo("var y = 1"));
  EXPECT_TRUE(d.FalseAlarmMark);  // from the first position's line, in the other file
}

}  // namespace
}  // namespace quarlo::analysis
