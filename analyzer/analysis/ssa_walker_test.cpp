// The SSA walk over the fixture module's flow and broken packages: visit
// order, anonymous functions, after-file callbacks, the once-only program
// and package visits, failure capture and warnings at SSA values.
#include "analyzer/analysis/ssa_walker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "analyzer/analysis/walker_test_support.h"
#include "analyzer/analyzerErrors/kinds.h"
#include "gomodel/ssa/function.h"
#include "gomodel/ssa/instructions.h"
#include "gomodel/ssa/program.h"
#include "gomodel/ssa/source.h"

namespace quarlo::analysis {
namespace {

namespace ssa = gomodel::ssa;
using analyzerErrors::ErrorKind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using Events = std::vector<std::string>;

// shortName is the function's qualified name without the package path:
// "(Counter).Sum", "(*Counter).Sum", "later$1".
std::string shortName(const ssa::Function& fn) {
  std::string name(fn.String());
  const std::string path = "example.com/walk/flow.";
  // Erases every occurrence, not only a leading one, so the path also goes from inside a
  // receiver's parentheses. find restarts from the start after each erase.
  for (size_t at; (at = name.find(path)) != std::string::npos;) name.erase(at, path.size());
  return name;
}

// recorder notes every SSA visit it is given, by the function's name.
class recorder final : public IVisitSsaProg,
                       public IVisitSsaPackage,
                       public IVisitSsaFunctionRule,
                       public IVisitSsaBasicBlockRule,
                       public IVisitSsaBinOpRule,
                       public IVisitSsaCallRule,
                       public IVisitSsaIfRule,
                       public IVisitSsaReturnRule {
 public:
  explicit recorder(Events* events) : events_(events) {}
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9101"; }
  // The copy shares events_, so every instance the walk makes writes into the caller's vector.
  std::unique_ptr<Rule> NewRule() const override { return std::make_unique<recorder>(events_); }

  void VisitSsaProg(const ssa::Program&, SsaRuleContext&) override { note("program"); }
  void VisitSsaPackage(const ssa::Package* pkg, SsaRuleContext&) override {
    // The package visit can be given nullptr, as for broken.go, which has no SSA package.
    note(pkg == nullptr ? "no package" : "package " + std::string(pkg->Path));
  }
  void VisitSsaFunction(const ssa::Function& fn, SsaRuleContext&) override {
    note("function " + shortName(fn));
  }
  void VisitSsaBasicBlock(const ssa::BasicBlock& block, SsaRuleContext&) override {
    // Every event ends in the function's short name, so eventsOf can pick out one function's
    // events.
    note("block " + std::to_string(block.Index) + " " + shortName(*block.Parent()));
  }
  void VisitSsaBinOp(const ssa::BinOp& op, SsaRuleContext&) override { note("binop", op); }
  void VisitSsaCall(const ssa::Call& call, SsaRuleContext&) override { note("call", call); }
  void VisitSsaIf(const ssa::If& branch, SsaRuleContext&) override { note("if", branch); }
  void VisitSsaReturn(const ssa::Return& ret, SsaRuleContext&) override { note("return", ret); }

 private:
  void note(std::string event) { events_->push_back(std::move(event)); }
  void note(const char* kind, const ssa::Instruction& instr) {
    // An instruction is named by its own kind and by the function that owns it.
    note(std::string(kind) + " " + shortName(*instr.Parent()));
  }
  // Not owned. The vector must outlive every instance made through NewRule.
  Events* events_;
};

// failsIn fails in the visit of the function named fn, or of its first
// return instruction, or of its entry block.
class failsIn final : public IVisitSsaFunctionRule,
                      public IVisitSsaReturnRule,
                      public IVisitSsaBasicBlockRule {
 public:
  enum class At { Function, Return, Block };
  failsIn(std::string fn, At at) : fn_(std::move(fn)), at_(at) {}
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9102"; }
  std::unique_ptr<Rule> NewRule() const override { return std::make_unique<failsIn>(fn_, at_); }

  void VisitSsaFunction(const ssa::Function& fn, SsaRuleContext& ctx) override {
    if (at_ == At::Function && shortName(fn) == fn_) FailRule("function " + fn_);
    // Every function visit registers a callback that would itself fail. The failure test expects
    // exactly one diagnostic, so pending callbacks must not run once a visit has failed.
    ExecuteAfterFileVisit(ctx, [](SsaRuleContext&) { FailRule("callback should not run"); });
  }
  void VisitSsaReturn(const ssa::Return& ret, SsaRuleContext&) override {
    // A standard exception rather than FailRule, so that the capture of any std::exception is
    // covered too. Its text "return" reaches the error message.
    if (at_ == At::Return && shortName(*ret.Parent()) == fn_) throw std::out_of_range("return");
  }
  void VisitSsaBasicBlock(const ssa::BasicBlock& block, SsaRuleContext&) override {
    if (at_ == At::Block && shortName(*block.Parent()) == fn_) FailRule("block");
  }

 private:
  std::string fn_;
  At at_;
};

// paramWarner warns at every parameter of every function it sees, and asks
// once for an after-file callback that counts the functions.
class paramWarner final : public IVisitSsaFunctionRule {
 public:
  explicit paramWarner(Events* events) : events_(events) {}
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9103"; }
  std::unique_ptr<Rule> NewRule() const override { return std::make_unique<paramWarner>(events_); }
  void VisitSsaFunction(const ssa::Function& fn, SsaRuleContext& ctx) override {
    // Only the first function registers. The callback reads seen_ when it runs, so it reports the
    // final count, 6 for flow_a.go, not 1.
    if (seen_++ == 0) {
      ExecuteAfterFileVisit(ctx, [this](SsaRuleContext&) {
        events_->push_back("after file: " + std::to_string(seen_) + " functions");
      });
    }
    for (const ssa::Parameter* p : fn.Params) {
      ctx.AddWarning(NewWarningAtValue(*this, *p, "parameter", 2).Build());
    }
  }

 private:
  Events* events_;
  int seen_ = 0;
};

// packageCallback registers an after-file callback in the package visit.
class packageCallback final : public IVisitSsaPackage {
 public:
  explicit packageCallback(Events* events) : events_(events) {}
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9104"; }
  std::unique_ptr<Rule> NewRule() const override {
    return std::make_unique<packageCallback>(events_);
  }
  void VisitSsaPackage(const ssa::Package* pkg, SsaRuleContext& ctx) override {
    events_->push_back(pkg == nullptr ? "no package" : "package");
    // Registered even for a null package. The broken.go test checks that the callback still runs.
    ExecuteAfterFileVisit(ctx, [this](SsaRuleContext&) { events_->push_back("after file"); });
  }

 private:
  Events* events_;
};

// Moves each rule into a vector of base pointers, keeping argument order.
template <typename... R>
std::vector<std::unique_ptr<Rule>> rulesOf(std::unique_ptr<R>... rules) {
  std::vector<std::unique_ptr<Rule>> list;
  (list.push_back(std::move(rules)), ...);
  return list;
}

// ssaFile is one fixture file with its package and its SSA functions.
struct ssaFile {
  const gomodel::packages::Package* pkg = nullptr;
  std::string path;
  std::vector<const ssa::Function*> functions;
};

// The default argument shares the fixture with the other tests. The fresh-model test passes its
// own module.
ssaFile findSsaFile(const std::string& base,
                    const gomodel::packages::LoadedModule& module = LoadWalkFixture()) {
  for (const gomodel::packages::Package* pkg : module.Pkgs) {
    for (const gomodel::ast::File* file : pkg->Syntax) {
      std::string name = module.FSet.Position(file->Package).Filename;
      // Matching on "/" + base keeps a base such as "a.go" from matching "flow_a.go".
      if (!name.ends_with("/" + base)) continue;
      // Groups all of the package's functions, then keeps the list filed under this file's name.
      ssa::FunctionsByFile byFile = ssa::GroupSourceFunctionsByFile(pkg->SsaPkg, &module.FSet);
      return {pkg, name, byFile[name]};
    }
  }
  // A misspelt base fails the test here instead of walking nothing.
  throw std::runtime_error("no fixture file " + base);
}

FileResult ssaWalk(const ssaFile& file, const std::vector<std::unique_ptr<Rule>>& rules,
                   const gomodel::packages::LoadedModule& module = LoadWalkFixture()) {
  return RunSsaRulesOnFile(module.SsaProg.get(), file.pkg->SsaPkg, module.FSet, file.pkg->TypesInfo,
                           file.path, file.functions, rules, nullptr);
}

// Walks base from the shared fixture.
FileResult ssaWalk(const std::string& base, const std::vector<std::unique_ptr<Rule>>& rules) {
  return ssaWalk(findSsaFile(base), rules);
}

// eventsOf keeps the events that end in the function name fn.
Events eventsOf(const Events& events, const std::string& fn) {
  Events out;
  for (const std::string& e : events) {
    // The leading space makes "later" miss "function later$1", since that event ends in "
    // later$1", not " later".
    if (e.ends_with(" " + fn)) out.push_back(e);
  }
  return out;
}

size_t indexOf(const Events& events, const std::string& event) {
  // Returns events.size() when event is absent.
  return std::find(events.begin(), events.end(), event) - events.begin();
}

// The method's wrapper for the pointer's method set has the method's
// position, so it is filed with the method.
TEST(GroupSourceFunctionsByFile, MethodIsFiledUnderTheFileThatDeclaresIt) {
  std::vector<std::string> a, b;
  for (const ssa::Function* fn : findSsaFile("flow_a.go").functions) a.push_back(shortName(*fn));
  for (const ssa::Function* fn : findSsaFile("flow_b.go").functions) b.push_back(shortName(*fn));
  // Only a is sorted; b has a single element.
  std::sort(a.begin(), a.end());
  EXPECT_THAT(a, ElementsAre("(*Counter).Sum", "(Counter).Sum", "fails", "last", "later"));
  EXPECT_THAT(b, ElementsAre("helper"));
}

TEST(RunSsaRulesOnFile, FunctionThenBlocksAndInstructionsThenAnonymousFunctions) {
  Events events;
  FileResult result = ssaWalk("flow_a.go", rulesOf(std::make_unique<recorder>(&events)));
  ASSERT_EQ(result.error, nullptr);
  // The program and the package come first, once.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "program");
  EXPECT_EQ(events[1], "package example.com/walk/flow");
  // Each block comes before its own instructions and after the previous block's: block 0 holds a
  // binop and the if, block 1 a binop and a return, and block 2 a return.
  EXPECT_THAT(eventsOf(events, "(Counter).Sum"),
              ElementsAre("function (Counter).Sum", "block 0 (Counter).Sum", "binop (Counter).Sum",
                          "if (Counter).Sum", "block 1 (Counter).Sum", "binop (Counter).Sum",
                          "return (Counter).Sum", "block 2 (Counter).Sum", "return (Counter).Sum"));
  // The literal in later is walked after later's last instruction.
  size_t lastOfLater =
      events.size() - 1 - indexOf(Events(events.rbegin(), events.rend()), "return later");
  EXPECT_GT(indexOf(events, "function later$1"), lastOfLater);
  EXPECT_THAT(eventsOf(events, "later$1"), ElementsAre("function later$1", "block 0 later$1",
                                                       "binop later$1", "return later$1"));
  EXPECT_THAT(eventsOf(events, "last"),
              ElementsAre("function last", "block 0 last", "return last"));
}

// The program and the package are visited once per process, so the test
// walks a model that no earlier test has walked. The model is kept, as the
// record of visits holds its addresses.
TEST(RunSsaRulesOnFile, OnlyOneFileOfAPackageVisitsTheProgramAndThePackage) {
  static const std::shared_ptr<gomodel::packages::LoadedModule> module = LoadFreshWalkFixture();
  Events first, second;
  // The first file of the package is the one that gets the program and package visits.
  ssaWalk(findSsaFile("flow_a.go", *module), rulesOf(std::make_unique<recorder>(&first)), *module);
  ssaWalk(findSsaFile("flow_b.go", *module), rulesOf(std::make_unique<recorder>(&second)), *module);
  EXPECT_EQ(std::count(first.begin(), first.end(), "program"), 1);
  EXPECT_EQ(std::count(first.begin(), first.end(), "package example.com/walk/flow"), 1);
  EXPECT_EQ(std::count(second.begin(), second.end(), "program"), 0);
  EXPECT_EQ(std::count(second.begin(), second.end(), "package example.com/walk/flow"), 0);
  // The second file gets only its own function, with no program or package event.
  EXPECT_THAT(second,
              ElementsAre("function helper", "block 0 helper", "binop helper", "return helper"));
}

TEST(RunSsaRulesOnFile, FileWithoutAnSsaPackageStillRunsItsCallbacks) {
  ssaFile broken = findSsaFile("broken.go");
  // broken.go's package has no SSA package, so there are no functions to walk.
  ASSERT_EQ(broken.pkg->SsaPkg, nullptr);
  EXPECT_TRUE(broken.functions.empty());
  Events events;
  FileResult result = ssaWalk(broken, rulesOf(std::make_unique<packageCallback>(&events)));
  EXPECT_EQ(result.error, nullptr);
  // The package visit gets nullptr, and the callback it registers still runs.
  EXPECT_THAT(events, ElementsAre("no package", "after file"));
}

TEST(RunSsaRulesOnFile, CallbackRegisteredAtTheFirstFunctionRunsOnceAtTheEnd) {
  Events events;
  FileResult result = ssaWalk("flow_a.go", rulesOf(std::make_unique<paramWarner>(&events)));
  ASSERT_EQ(result.error, nullptr);
  // Sum and its wrapper (receiver and step each), later (xs), fails, last
  // and later$1.
  EXPECT_THAT(events, ElementsAre("after file: 6 functions"));
  std::vector<std::string> at;
  for (const Diagnostic& d : result.diagnostics) {
    at.push_back(std::to_string(d.Positions[0].StartLine) + ":" +
                 std::to_string(d.Positions[0].StartColumn));
  }
  std::sort(at.begin(), at.end());
  // Five warnings, sorted as strings, so "12:12" comes before "5:22" and "5:22" before "5:7".
  EXPECT_THAT(at, ElementsAre("12:12", "5:22", "5:22", "5:7", "5:7"));
}

TEST(RunSsaRulesOnFile, FailuresBecomeV082AtTheLineOfTheFailingVisit) {
  struct testCase {
    const char* name;
    failsIn::At at;
    const char* fn;
    uint64_t line;
    const char* text;
  };
  const testCase cases[] = {
      {"function", failsIn::At::Function, "fails", 21, "SSA analysis failed (21): function fails"},
      {"return", failsIn::At::Return, "(Counter).Sum", 7, "SSA analysis failed (7): return"},
      {"block", failsIn::At::Block, "later", 0, "block"},
  };
  for (const testCase& c : cases) {
    FileResult result = ssaWalk("flow_a.go", rulesOf(std::make_unique<failsIn>(c.fn, c.at)));
    ASSERT_FALSE(result.diagnostics.empty()) << c.name;
    // The V082 record is added last, after any warnings raised before the failure.
    const Diagnostic& record = result.diagnostics.back();
    EXPECT_EQ(record.Rule, "V082") << c.name;
    EXPECT_EQ(record.Positions[0].StartLine, c.line) << c.name;
    EXPECT_EQ(result.diagnostics.size(), 1u) << c.name;  // the callbacks did not run
    ASSERT_NE(result.error, nullptr) << c.name;
    EXPECT_TRUE(analyzerErrors::ContainsKind(result.error, ErrorKind::AnalyzerPanicError));
    EXPECT_THAT(result.error->Error(), HasSubstr(c.text)) << c.name;
  }
}

TEST(RunSsaRulesOnFile, UnreadableFileGivesV081AndPartialAnalysisError) {
  ssaFile file = findSsaFile("flow_a.go");
  // The suffix names a file that cannot be read, so the walk stops before any visit.
  file.path += ".gone";
  Events events;
  FileResult result = ssaWalk(file, rulesOf(std::make_unique<recorder>(&events)));
  ASSERT_EQ(result.diagnostics.size(), 1u);
  EXPECT_EQ(result.diagnostics[0].Rule, "V081");
  EXPECT_EQ(result.diagnostics[0].Positions[0].File, file.path);
  ASSERT_NE(result.error, nullptr);
  EXPECT_TRUE(analyzerErrors::ContainsKind(result.error, ErrorKind::PartialAnalysisError));
  // No visit ran, not even the program or package visit.
  EXPECT_TRUE(events.empty());
}

TEST(VisitedOnce, ExactlyOneOfManyThreadsAddsAKey) {
  // A fresh serial, so no other test has used this key already.
  uint64_t key = gomodel::ssa::NewSerial();
  std::atomic<int> firsts{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&] {
      // Eight threads race on the same key, and only the first to add it gets true.
      if (visitedOnce(visitedPackages(), key)) ++firsts;
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(firsts.load(), 1);
  // Once added, the key stays visited for the rest of the process.
  EXPECT_FALSE(visitedOnce(visitedPackages(), key));
}

}  // namespace
}  // namespace quarlo::analysis
