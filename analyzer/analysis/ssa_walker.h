// The SSA walk of one file: the module's program and the file's package once
// per process, then every function declared in the file with its blocks,
// instructions and anonymous functions, then the after-file callbacks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analyzer/analysis/analysis_results.h"
#include "analyzer/analysis/rule.h"
#include "analyzer/analysis/source_file.h"
#include "analyzer/analysis/ssa_context.h"
#include "analyzer/analysis/ssa_rule.h"
#include "gomodel/token/position.h"

namespace quarlo::gomodel::ssa {
struct Function;
struct Instruction;
}  // namespace quarlo::gomodel::ssa

namespace quarlo::gomodel::types {
struct Info;
}  // namespace quarlo::gomodel::types

namespace quarlo::precompute {
struct Info;
}  // namespace quarlo::precompute

namespace quarlo::analysis {

// VisitedSet is a set of programs or packages, shared by every thread.
class VisitedSet;

// visitedOnce adds a program's or a package's serial to set and reports
// whether it was not there before; of several threads adding one serial at
// once, exactly one gets true.
bool visitedOnce(VisitedSet& set, uint64_t serial);

// visitedPrograms and visitedPackages are the process-wide sets of the SSA
// programs and packages that a walk has visited, by serial: a model released
// during the run leaves its serials behind, never its addresses, which a
// later model may reuse.
VisitedSet& visitedPrograms();
VisitedSet& visitedPackages();

// SsaRulesWalker hands the SSA form of one file to the rules that visit it.
// A failure in a function's or an instruction's visit is thrown on as an
// AnalyzerRuleError at that function's or instruction's line.
class SsaRulesWalker {
 public:
  // The rules and the context must outlive the walker.
  SsaRulesWalker(const std::vector<std::unique_ptr<Rule>>& rules, SsaRuleContext& ctx);

  // VisitProgram and VisitPackage call the rules that visit programs or
  // packages, in list order.
  void VisitProgram(const gomodel::ssa::Program& prog);
  void VisitPackage(const gomodel::ssa::Package* pkg);
  // WalkFunction visits fn, then each block with its instructions, then
  // fn's anonymous functions, depth first. A function without blocks is
  // skipped.
  void WalkFunction(const gomodel::ssa::Function* fn);
  // RunAfterFileVisit runs the after-file callbacks in registration order.
  void RunAfterFileVisit();
  // Running says which visit or callback is under way, for a failure's trace.
  std::string Running() const;

  const std::vector<std::unique_ptr<Rule>>& Rules;  // the file's instances, in registry order
  SsaRuleContext& Ctx;

 private:
  void visitInstruction(const gomodel::ssa::Instruction& instr);
  [[noreturn]] void fail(gomodel::token::Pos at, const std::string& failure);

  std::vector<IVisitSsaProg*> progRules_;
  std::vector<IVisitSsaPackage*> packageRules_;
  std::vector<IVisitSsaFunctionRule*> functionRules_;
  std::vector<IVisitSsaBasicBlockRule*> blockRules_;
  std::vector<IVisitSsaBinOpRule*> binOpRules_;
  std::vector<IVisitSsaCallRule*> callRules_;
  std::vector<IVisitSsaIfRule*> ifRules_;
  std::vector<IVisitSsaReturnRule*> returnRules_;
  // visitUnderWay is what Running tells, kept as it is and spelt out only
  // when a failure needs it.
  struct visitUnderWay {
    const Rule* rule = nullptr;  // nullptr outside a rule's visit
    const char* op = nullptr;    // the operation, or what runs outside a visit
    const gomodel::ssa::Function* fn = nullptr;
    int block = -1;
  };
  visitUnderWay running_;
};

// RunSsaRulesOnFile runs the SSA walk of fileName: functions are the SSA
// functions declared in it, rules fresh instances in registry order. An
// unreadable file gives a V081 record and a PartialAnalysisError; a failing
// rule gives the warnings raised before it, a V082 record at the failing
// line and an AnalyzerPanicError. source is as for RunRules.
FileResult RunSsaRulesOnFile(const gomodel::ssa::Program* program,
                             const gomodel::ssa::Package* package,
                             const gomodel::token::FileSet& fset,
                             const gomodel::types::Info* typesInfo, const std::string& fileName,
                             const std::vector<const gomodel::ssa::Function*>& functions,
                             const std::vector<std::unique_ptr<Rule>>& rules,
                             const precompute::Info* precomputed,
                             const SourceFile* source = nullptr);

}  // namespace quarlo::analysis
