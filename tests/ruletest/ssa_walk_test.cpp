// The SSA walk as the rules will meet it: a probe that offers every SSA
// visitor kind runs through the fixture driver over a module with methods
// declared in two files, nested function literals, a generic function and
// both kinds of test file. Each function the probe sees becomes one warning
// at the function, whose message sums up what the walk handed it, so the
// fixture's annotations pin down which file walks which function and in
// what order the visits came.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyzer/analysis/ssa_context.h"
#include "analyzer/analysis/ssa_rule.h"
#include "analyzer/analysis/warning_builder.h"
#include "gomodel/ssa/function.h"
#include "gomodel/ssa/instructions.h"
#include "gomodel/ssa/program.h"
#include "tests/ruletest/ruletest.h"
#include "tests/testutil/process.h"

namespace quarlo::ruletest {
namespace {

namespace ssa = gomodel::ssa;
using analysis::FailRule;
using analysis::SsaRuleContext;

// shortName is the function's name without the package path.
std::string shortName(const ssa::Function& fn) {
  std::string name(fn.String());
  const std::string path = "example.com/ssawalk.";
  for (size_t at; (at = name.find(path)) != std::string::npos;) name.erase(at, path.size());
  return name;
}

// visitCounts is what the walk handed the probe for one function.
struct visitCounts {
  const ssa::Function* fn = nullptr;
  int blocks = 0, binops = 0, calls = 0, ifs = 0, returns = 0;
  std::string firstOfFile;  // "program, package, " as far as the file visited them
};

// ssaProbe checks the order of the visits as they come and reports each
// function once the file is done.
class ssaProbe final : public analysis::IVisitSsaProg,
                       public analysis::IVisitSsaPackage,
                       public analysis::IVisitSsaFunctionRule,
                       public analysis::IVisitSsaBasicBlockRule,
                       public analysis::IVisitSsaBinOpRule,
                       public analysis::IVisitSsaCallRule,
                       public analysis::IVisitSsaIfRule,
                       public analysis::IVisitSsaReturnRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9105"; }
  std::unique_ptr<analysis::Rule> NewRule() const override { return std::make_unique<ssaProbe>(); }

  void VisitSsaProg(const ssa::Program&, SsaRuleContext&) override {
    if (!seen_.empty() || packageVisited_) FailRule("the program came after other visits");
    programVisited_ = true;
  }
  void VisitSsaPackage(const ssa::Package*, SsaRuleContext&) override {
    if (!seen_.empty()) FailRule("the package came after a function");
    packageVisited_ = true;
  }
  void VisitSsaFunction(const ssa::Function& fn, SsaRuleContext& ctx) override {
    if (seen_.empty()) ExecuteAfterFileVisit(ctx, [this](SsaRuleContext& c) { report(c); });
    // An anonymous function comes after the whole of its enclosing one.
    if (fn.Parent() != nullptr && (seen_.empty() || !walked(fn.Parent()))) {
      FailRule(shortName(fn) + " came before its enclosing function");
    }
    visitCounts counts{&fn};
    if (seen_.empty()) {
      counts.firstOfFile =
          std::string(programVisited_ ? "program, " : "") + (packageVisited_ ? "package, " : "");
    }
    seen_.push_back(counts);
  }
  void VisitSsaBasicBlock(const ssa::BasicBlock& block, SsaRuleContext&) override {
    current(block.Parent()).blocks++;
  }
  void VisitSsaBinOp(const ssa::BinOp& op, SsaRuleContext&) override {
    current(op.Parent()).binops++;
  }
  void VisitSsaCall(const ssa::Call& call, SsaRuleContext&) override {
    current(call.Parent()).calls++;
  }
  void VisitSsaIf(const ssa::If& branch, SsaRuleContext&) override {
    current(branch.Parent()).ifs++;
  }
  void VisitSsaReturn(const ssa::Return& ret, SsaRuleContext&) override {
    current(ret.Parent()).returns++;
  }

 private:
  // current is the record of the function being walked, which fn, the
  // owner of a block or an instruction, must be.
  visitCounts& current(const ssa::Function* fn) {
    if (seen_.empty() || seen_.back().fn != fn) FailRule("a visit outside its function's walk");
    return seen_.back();
  }
  bool walked(const ssa::Function* fn) const {
    for (const visitCounts& c : seen_) {
      if (c.fn == fn) return true;
    }
    return false;
  }
  void report(SsaRuleContext& ctx) {
    for (const visitCounts& c : seen_) {
      std::string text = c.firstOfFile + shortName(*c.fn) + ": " + std::to_string(c.blocks) +
                         " blocks, " + std::to_string(c.binops) + " binops, " +
                         std::to_string(c.calls) + " calls, " + std::to_string(c.ifs) + " ifs, " +
                         std::to_string(c.returns) + " returns";
      ctx.AddWarning(analysis::NewWarningAtValue(*this, *c.fn, text, 1).Build());
    }
  }

  bool programVisited_ = false;
  bool packageVisited_ = false;
  std::vector<visitCounts> seen_;  // in visit order
};

TEST(SsaWalk, EveryVisitorKindInTheOrderAndGroupingTheAnnotationsName) {
  ExpectFixtureMatches(ssaProbe(), testutil::SourcePath("tests/ruletest/testdata/ssawalk"));
}

}  // namespace
}  // namespace quarlo::ruletest
