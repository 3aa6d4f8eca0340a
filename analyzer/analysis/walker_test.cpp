// The syntax walk over a real fixture module: visit order, after-node-visit
// callbacks, failure capture, unreadable files and warnings.
#include "analyzer/analysis/walker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analyzer/analysis/walker_test_support.h"
#include "analyzer/analyzerErrors/kinds.h"
#include "gomodel/ast/schema.h"

namespace quarlo::analysis {
namespace {

namespace ast = gomodel::ast;
using analyzerErrors::ErrorKind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using Events = std::vector<std::string>;

int lineOf(const RuleContext& ctx, const ast::Node& node) {
  return ctx.Fset->Position(node.Pos()).Line;
}

// orderRecorder notes the File and every function declaration it is given.
class orderRecorder final : public IVisitFileRule, public IVisitFuncDeclRule {
 public:
  explicit orderRecorder(Events* events) : events_(events) {}
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9001"; }
  std::unique_ptr<Rule> NewRule() const override {
    return std::make_unique<orderRecorder>(events_);
  }
  void VisitFile(const ast::File&, RuleContext&) override { events_->push_back("File"); }
  void VisitFuncDecl(const ast::FuncDecl& decl, RuleContext&) override {
    // Each function declaration is noted by its name.
    events_->push_back(std::string(decl.Name->Name));
  }

 private:
  Events* events_;
};

// failsOnThird warns at every function and fails at the third one.
class failsOnThird final : public IVisitFuncDeclRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9002"; }
  std::unique_ptr<Rule> NewRule() const override { return std::make_unique<failsOnThird>(); }
  void VisitFuncDecl(const ast::FuncDecl& decl, RuleContext& ctx) override {
    if (++seen_ == 3) FailRule("third function");
    ctx.AddWarning(NewWarningAtNode(*this, decl, "function", 1).Build());
  }

 private:
  int seen_ = 0;
};

// literalWarner warns at every basic literal.
class literalWarner final : public IVisitBasicLitRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9003"; }
  std::unique_ptr<Rule> NewRule() const override { return std::make_unique<literalWarner>(); }
  void VisitBasicLit(const ast::BasicLit& lit, RuleContext& ctx) override {
    ctx.AddWarning(NewWarningAtNode(*this, lit, "literal", 2).Build());
  }
};

// loopWatcher notes assignments and loops, asks to be called after each loop
// and after the file.
class loopWatcher final : public IVisitFileRule,
                          public IVisitForStmtRule,
                          public IVisitAssignStmtRule {
 public:
  explicit loopWatcher(Events* events) : events_(events) {}
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9004"; }
  std::unique_ptr<Rule> NewRule() const override { return std::make_unique<loopWatcher>(events_); }
  void VisitFile(const ast::File& file, RuleContext& ctx) override {
    ExecuteAfterNodeVisit(
        ctx, file, [this](const ast::File&, RuleContext&) { events_->push_back("after file"); });
  }
  void VisitForStmt(const ast::ForStmt& loop, RuleContext& ctx) override {
    int line = lineOf(ctx, loop);
    events_->push_back("for " + std::to_string(line));
    ExecuteAfterNodeVisit(ctx, loop, [this, line](const ast::ForStmt&, RuleContext&) {
      events_->push_back("after for " + std::to_string(line));
    });
  }
  void VisitAssignStmt(const ast::AssignStmt& assign, RuleContext& ctx) override {
    events_->push_back("assign " + std::to_string(lineOf(ctx, assign)));
  }

 private:
  Events* events_;
};

// pairWarner warns once at both assignments of pair() and once at the second.
class pairWarner final : public IVisitFuncDeclRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9001"; }
  std::unique_ptr<Rule> NewRule() const override { return std::make_unique<pairWarner>(); }
  void VisitFuncDecl(const ast::FuncDecl& decl, RuleContext& ctx) override {
    // Requires a body of at least two statements, as the fixture's pair() has.
    const ast::Stmt* a = decl.Body->List[0];
    const ast::Stmt* b = decl.Body->List[1];
    ctx.AddWarning(NewWarningAtNodes(*this, {a, b}, "both", 1).Build());
    ctx.AddWarning(NewWarningAtNode(*this, *b, "second", 1).Build());
    ctx.AddWarning(NewWarningAtNodes(*this, {&decl, decl.Name}, "same line", 1).Build());
  }
};

// failsAfterFile fails in its after-file callback.
class failsAfterFile final : public IVisitFileRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9005"; }
  std::unique_ptr<Rule> NewRule() const override { return std::make_unique<failsAfterFile>(); }
  void VisitFile(const ast::File& file, RuleContext& ctx) override {
    ExecuteAfterNodeVisit(ctx, file, [](const ast::File&, RuleContext&) {
      throw std::out_of_range("index 7 out of range");
    });
  }
};

template <typename... R>
std::vector<std::unique_ptr<Rule>> rulesOf(std::unique_ptr<R>... rules) {
  std::vector<std::unique_ptr<Rule>> list;
  (list.push_back(std::move(rules)), ...);
  return list;
}

FileResult walk(const std::string& base, const std::vector<std::unique_ptr<Rule>>& rules) {
  const auto& module = LoadWalkFixture();
  FixtureFile file = FindFixtureFile(module, base);
  // No types info and no precomputed info; the fixture rules need neither.
  return RunRules(*file.tree, module.FSet, nullptr, file.path, rules, nullptr);
}

// Each diagnostic is reduced to "rule:line" of its first position, such as "V9002:4".
std::vector<std::string> summary(const std::vector<Diagnostic>& diagnostics) {
  std::vector<std::string> out;
  for (const Diagnostic& d : diagnostics) {
    out.push_back(d.Rule + ":" + std::to_string(d.Positions.front().StartLine));
  }
  return out;
}

TEST(RunRules, FileComesFirstThenEveryFunctionInSourceOrder) {
  Events events;
  FileResult result = walk("funcs.go", rulesOf(std::make_unique<orderRecorder>(&events)));
  EXPECT_EQ(result.error, nullptr);
  EXPECT_THAT(events, ElementsAre("File", "first", "second", "third", "fourth"));
}

TEST(RunRules, RuleFailingAtThirdFunctionKeepsEarlierWarningsAndAddsOneV082) {
  FileResult result = walk(
      "funcs.go", rulesOf(std::make_unique<failsOnThird>(), std::make_unique<literalWarner>()));
  EXPECT_THAT(summary(result.diagnostics),
              ElementsAre("V9002:4", "V9003:4", "V9002:6", "V9003:6", "V082:8"));
  const Diagnostic& record = result.diagnostics.back();
  EXPECT_EQ(record.Message, "A critical error had occurred.");
  EXPECT_EQ(record.Level, 0);
  EXPECT_EQ(record.Positions.size(), 1u);
  EXPECT_THAT(record.Positions[0].File, HasSubstr("funcs.go"));
  EXPECT_EQ(record.Positions[0].CurLineHash, 0u);
  ASSERT_NE(result.error, nullptr);
  EXPECT_TRUE(analyzerErrors::ContainsKind(result.error, ErrorKind::AnalyzerPanicError));
  EXPECT_THAT(result.error->Error(), HasSubstr("Critical error was accured."));
  EXPECT_THAT(result.error->Error(), HasSubstr("Analysis failed for '"));
  // The error text carries the file name and the line of the failing node.
  EXPECT_THAT(result.error->Error(), HasSubstr("funcs.go' (8): third function"));
}

TEST(RunRules, FailureInAnEndOfWalkCallbackGivesV082AtLineZero) {
  FileResult result = walk("funcs.go", rulesOf(std::make_unique<failsAfterFile>()));
  EXPECT_THAT(summary(result.diagnostics), ElementsAre("V082:0"));
  ASSERT_NE(result.error, nullptr);
  EXPECT_THAT(result.error->Error(), HasSubstr("index 7 out of range"));
}

TEST(RunRules, LoopCallbackFiresBeforeTheNextStatementAndFileCallbackAtTheEnd) {
  Events events;
  FileResult result = walk("loops.go", rulesOf(std::make_unique<loopWatcher>(&events)));
  EXPECT_EQ(result.error, nullptr);
  EXPECT_THAT(events,
              ElementsAre("assign 4", "for 5", "assign 5", "assign 6", "after for 5", "assign 8",
                          "for 9", "assign 9", "assign 10", "after for 9", "after file"));
}

TEST(RunRules, FileCallbackWaitsPastThePackageDocComment) {
  Events events;
  walk("funcs.go", rulesOf(std::make_unique<loopWatcher>(&events)));
  // funcs.go has no loop or assignment, so the file callback is the only event, fired once.
  EXPECT_THAT(events, ElementsAre("after file"));
}

TEST(RunRules, UnreadableFileGivesV081AndPartialAnalysisError) {
  const auto& module = LoadWalkFixture();
  FixtureFile file = FindFixtureFile(module, "funcs.go");
  std::string missing = file.path + ".gone";
  FileResult result = RunRules(*file.tree, module.FSet, nullptr, missing,
                               rulesOf(std::make_unique<literalWarner>()), nullptr);
  ASSERT_EQ(result.diagnostics.size(), 1u);
  const Diagnostic& record = result.diagnostics[0];
  EXPECT_EQ(record.Rule, "V081");
  EXPECT_EQ(record.Message, "Unable to start the analysis on this file.");
  EXPECT_EQ(record.Positions[0].File, missing);
  EXPECT_EQ(record.Positions[0].StartLine, 0u);
  ASSERT_NE(result.error, nullptr);
  EXPECT_TRUE(analyzerErrors::ContainsKind(result.error, ErrorKind::PartialAnalysisError));
  EXPECT_THAT(result.error->Error(), HasSubstr("Failed to read file: " + missing));
}

TEST(AddWarning, OnePositionPerLineAndFalseAlarmFromTheFirstLineOnly) {
  FileResult result = walk("marks.go", rulesOf(std::make_unique<pairWarner>()));
  ASSERT_EQ(result.error, nullptr);
  ASSERT_EQ(result.diagnostics.size(), 3u);
  const Diagnostic& both = result.diagnostics[0];
  ASSERT_EQ(both.Positions.size(), 2u);
  EXPECT_EQ(both.Positions[0].StartLine, 4u);
  EXPECT_EQ(both.Positions[1].StartLine, 5u);
  EXPECT_FALSE(both.FalseAlarmMark);
  const Diagnostic& second = result.diagnostics[1];
  EXPECT_TRUE(second.FalseAlarmMark);
  EXPECT_EQ(second.Positions[0].StartColumn, 2u);
  // Columns 2 to 8 span the second statement of pair().
  EXPECT_EQ(second.Positions[0].EndColumn, 8u);
  const Diagnostic& sameLine = result.diagnostics[2];
  ASSERT_EQ(sameLine.Positions.size(), 1u);
  EXPECT_EQ(sameLine.Positions[0].StartLine, 3u);
  EXPECT_EQ(sameLine.Positions[0].EndLine, 7u);
}

TEST(BuildParentsMap, EveryNodeButTheRootHasItsEnclosingNode) {
  const auto& module = LoadWalkFixture();
  FixtureFile file = FindFixtureFile(module, "loops.go");
  ParentsMap parents = BuildParentsMap(*file.tree);
  EXPECT_EQ(parents.count(file.tree), 0u);
  size_t nodes = 0;
  ast::Inspect(file.tree, [&](const ast::Node* node) {
    // The root is skipped; it has no parent entry.
    if (node == nullptr || node == file.tree) return true;
    ++nodes;
    auto it = parents.find(node);
    EXPECT_NE(it, parents.end()) << ast::KindName(node->kind());
    if (it != parents.end()) {
      bool isChild = false;
      // The recorded parent must list node among its direct children.
      ast::ForEachChildOf(it->second, [&](const ast::Node* child) { isChild |= child == node; });
      EXPECT_TRUE(isChild) << ast::KindName(node->kind());
    }
    return true;
  });
  // Equal sizes mean the map holds no entries beyond the nodes counted.
  EXPECT_EQ(parents.size(), nodes);
}

}  // namespace
}  // namespace quarlo::analysis
