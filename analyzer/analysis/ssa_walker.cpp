/*
 * Drives one file's SSA analysis. RunSsaRulesOnFile opens the file context and builds a
 * SsaRuleContext and a walker; walkFile then visits the program and the package at most once per
 * process, then each listed function, then the after-file callbacks. The walker sorts the rules
 * once by visitor interface and records in running_ which rule and operation is under way before
 * each call, so a failure's trace can name it. Failures in function or instruction visits are
 * turned into AnalyzerRuleError by fail, and RunSsaRulesOnFile reports those and any other
 * exception as a critical failure of the file.
 */
#include "analyzer/analysis/ssa_walker.h"

#include <exception>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "analyzer/analysis/failure_capture.h"
#include "gomodel/ssa/function.h"
#include "gomodel/ssa/instructions.h"
#include "gomodel/ssa/program.h"

namespace quarlo::analysis {

namespace ssa = gomodel::ssa;

// A mutex guards the keys so that concurrent walks of different files can share one set.
class VisitedSet {
 public:
  bool Add(uint64_t key) {
    std::lock_guard<std::mutex> lock(mu_);
    // insert(...).second is true only for the first insertion of a key.
    return keys_.insert(key).second;
  }

 private:
  std::mutex mu_;
  std::unordered_set<uint64_t> keys_;
};

namespace {

// rulesOf returns the rules that implement the visitor interface V, in order.
template <typename V>
std::vector<V*> rulesOf(const std::vector<std::unique_ptr<Rule>>& rules) {
  std::vector<V*> out;
  for (const auto& rule : rules) {
    // dynamic_cast is needed to go from the virtual base Rule to an interface; a rule implementing
    // several interfaces lands in each list.
    if (auto* visitor = dynamic_cast<V*>(rule.get())) out.push_back(visitor);
  }
  return out;
}

}  // namespace

bool visitedOnce(VisitedSet& set, uint64_t serial) { return set.Add(serial); }

// The sets live as long as the process, so a walk abandoned by the time
// limit may still use them while the process exits.
VisitedSet& visitedPrograms() {
  // Heap-allocated and never deleted, so no static destructor tears the set down at exit.
  static VisitedSet* set = new VisitedSet;
  return *set;
}

VisitedSet& visitedPackages() {
  static VisitedSet* set = new VisitedSet;
  return *set;
}

// The per-interface lists are filled once here and keep the rules' order.
SsaRulesWalker::SsaRulesWalker(const std::vector<std::unique_ptr<Rule>>& rules, SsaRuleContext& ctx)
    : Rules(rules),
      Ctx(ctx),
      progRules_(rulesOf<IVisitSsaProg>(rules)),
      packageRules_(rulesOf<IVisitSsaPackage>(rules)),
      functionRules_(rulesOf<IVisitSsaFunctionRule>(rules)),
      blockRules_(rulesOf<IVisitSsaBasicBlockRule>(rules)),
      binOpRules_(rulesOf<IVisitSsaBinOpRule>(rules)),
      callRules_(rulesOf<IVisitSsaCallRule>(rules)),
      ifRules_(rulesOf<IVisitSsaIfRule>(rules)),
      returnRules_(rulesOf<IVisitSsaReturnRule>(rules)) {}

void SsaRulesWalker::VisitProgram(const ssa::Program& prog) {
  for (IVisitSsaProg* rule : progRules_) {
    // running_ is set before each call, so a throw from the rule leaves it naming that rule.
    running_ = {rule, "VisitSsaProg"};
    rule->VisitSsaProg(prog, Ctx);
  }
}

void SsaRulesWalker::VisitPackage(const ssa::Package* pkg) {
  for (IVisitSsaPackage* rule : packageRules_) {
    running_ = {rule, "VisitSsaPackage"};
    rule->VisitSsaPackage(pkg, Ctx);
  }
}

void SsaRulesWalker::WalkFunction(const ssa::Function* fn) {
  // A function without blocks is skipped along with its anonymous functions.
  if (fn == nullptr || fn->Blocks.empty()) return;
  // Only the function-level visits are inside this try. Block visits below are not wrapped, so
  // their exceptions reach RunSsaRulesOnFile unchanged and are reported with Running's text.
  try {
    for (IVisitSsaFunctionRule* rule : functionRules_) {
      running_ = {rule, "VisitSsaFunction", fn};
      rule->VisitSsaFunction(*fn, Ctx);
    }
  } catch (const std::exception& e) {
    fail(fn->Pos(), e.what());
  } catch (...) {
    fail(fn->Pos(), "unknown failure");
  }
  for (const ssa::BasicBlock* block : fn->Blocks) {
    for (IVisitSsaBasicBlockRule* rule : blockRules_) {
      // The block index goes into the trace, as in "R.VisitSsaBasicBlock 3 of" followed by fn's
      // String().
      running_ = {rule, "VisitSsaBasicBlock", fn, block->Index};
      rule->VisitSsaBasicBlock(*block, Ctx);
    }
    for (const ssa::Instruction* instr : block->Code()) {
      try {
        // Because fail throws, the first failing instruction ends the whole walk.
        visitInstruction(*instr);
      } catch (const std::exception& e) {
        fail(instr->Pos(), e.what());
      } catch (...) {
        fail(instr->Pos(), "unknown failure");
      }
    }
  }
  // Anonymous functions are walked only after all of fn's blocks, recursively, so nested ones are
  // reached depth first.
  for (const ssa::Function* anon : fn->AnonFuncs()) WalkFunction(anon);
}

void SsaRulesWalker::visitInstruction(const ssa::Instruction& instr) {
  auto note = [this, &instr](const Rule& rule, const char* op) {
    // note records the instruction's function but no block index, so instruction traces carry no
    // block number.
    running_ = {&rule, op, instr.Parent()};
  };
  // Each instruction matches at most one branch; other kinds have no visitors and are passed over.
  if (const auto* op = ssa::As<ssa::BinOp>(&instr)) {
    for (IVisitSsaBinOpRule* rule : binOpRules_) {
      note(*rule, "VisitSsaBinOp");
      rule->VisitSsaBinOp(*op, Ctx);
    }
  } else if (const auto* call = ssa::As<ssa::Call>(&instr)) {
    for (IVisitSsaCallRule* rule : callRules_) {
      note(*rule, "VisitSsaCall");
      rule->VisitSsaCall(*call, Ctx);
    }
  } else if (const auto* branch = ssa::As<ssa::If>(&instr)) {
    for (IVisitSsaIfRule* rule : ifRules_) {
      note(*rule, "VisitSsaIf");
      rule->VisitSsaIf(*branch, Ctx);
    }
  } else if (const auto* ret = ssa::As<ssa::Return>(&instr)) {
    for (IVisitSsaReturnRule* rule : returnRules_) {
      note(*rule, "VisitSsaReturn");
      rule->VisitSsaReturn(*ret, Ctx);
    }
  }
}

void SsaRulesWalker::RunAfterFileVisit() {
  running_ = {nullptr, "an after-file callback of the SSA walk"};
  // A callback may register another; it runs too, in turn.
  auto& callbacks = Ctx.AfterFileVisit();
  // The size is re-read on each pass so that callbacks appended during the loop also run. The
  // callback is copied out because appending may reallocate the vector.
  for (size_t i = 0; i < callbacks.size(); ++i) {
    AfterFileVisitFunc callback = callbacks[i];
    callback(Ctx);
  }
}

std::string SsaRulesWalker::Running() const {
  // Outside a rule's visit only op is told, or "the SSA walk" when nothing has been recorded yet.
  if (running_.rule == nullptr) return running_.op != nullptr ? running_.op : "the SSA walk";
  std::string text = std::string(running_.rule->Name()) + "." + running_.op;
  if (running_.block >= 0) text += " " + std::to_string(running_.block);
  if (running_.fn != nullptr) text += " of " + std::string(running_.fn->String());
  return text;
}

void SsaRulesWalker::fail(gomodel::token::Pos at, const std::string& failure) {
  gomodel::token::Position position = Ctx.File.Fset->Position(at);
  // A non-positive line is reported as 0.
  uint64_t line = position.Line > 0 ? static_cast<uint64_t>(position.Line) : 0;
  std::string message = "SSA analysis failed (" + std::to_string(line) + "): " + failure;
  // The message carries the line, and the detail pairs Running's text with the full position.
  throw AnalyzerRuleError(nullptr, std::move(message), line,
                          Running() + " at " + position.String());
}

namespace {

void walkFile(SsaRulesWalker& walker, const std::vector<const ssa::Function*>& functions) {
  const SsaRuleContext& ctx = walker.Ctx;
  // Program rules run only when a program is present and its serial is new.
  if (ctx.Program != nullptr && visitedOnce(visitedPrograms(), ctx.Program->Serial)) {
    walker.VisitProgram(*ctx.Program);
  }
  // Serial 0 is no package's: it stands for a file without one.
  uint64_t package = ctx.Package != nullptr ? ctx.Package->Serial : 0;
  // Package rules run even for a nullptr package, but only once per process for all package-less
  // files, since they share serial 0.
  if (visitedOnce(visitedPackages(), package)) walker.VisitPackage(ctx.Package);
  for (const ssa::Function* fn : functions) walker.WalkFunction(fn);
  walker.RunAfterFileVisit();
}

}  // namespace

FileResult RunSsaRulesOnFile(const ssa::Program* program, const ssa::Package* package,
                             const gomodel::token::FileSet& fset,
                             const gomodel::types::Info* typesInfo, const std::string& fileName,
                             const std::vector<const ssa::Function*>& functions,
                             const std::vector<std::unique_ptr<Rule>>& rules,
                             const precompute::Info* precomputed, const SourceFile* source) {
  RuleContext file;
  FileResult unreadable;
  // An unreadable file returns what OpenFileContext filled into unreadable, and no rule runs.
  if (!OpenFileContext(fset, typesInfo, fileName, precomputed, source, file, unreadable)) {
    return unreadable;
  }
  SsaRuleContext ctx(file, program, package);
  SsaRulesWalker walker(rules, ctx);
  try {
    // The bodies of the file's functions are read for the walk alone.
    ssa::BodyLease bodies(program, functions);
    walkFile(walker, functions);
  } catch (const AnalyzerRuleError& failure) {
    return ReportCriticalFailure(file, failure);
  } catch (const std::exception& e) {
    // Exceptions from block visits, callbacks or the walk itself are wrapped here with Running's
    // text as the place.
    return ReportCriticalFailure(file, FailureOutsideAnyVisit(e.what(), walker.Running()));
  } catch (...) {
    return ReportCriticalFailure(file, FailureOutsideAnyVisit("unknown failure", walker.Running()));
  }
  // On success the file context's diagnostics are moved into the result, with no error.
  return {std::move(file.MutableDiagnostics()), nullptr};
}

}  // namespace quarlo::analysis
