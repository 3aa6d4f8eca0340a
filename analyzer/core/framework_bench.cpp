// Measures the rule framework's own cost on a real module: loading through
// the front end, then the syntax and SSA walks with two trivial rules, the
// parents tables and the output step, then writing the report; prints the
// figures.
//
// Usage: quarlo-golang-framework-bench MODULE_DIR [THREADS]
#include <chrono>
#include <cstdio>
#include <string>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/ssa_walker.h"
#include "analyzer/core/load_modules.h"
#include "analyzer/core/run_analysis.h"
#include "analyzer/core/runner.h"
#include "analyzer/report/report.h"
#include "gomodel/ssa/instructions.h"
#include "gomodel/ssa/values.h"

namespace quarlo::core {
namespace {

namespace ast = gomodel::ast;
using Clock = std::chrono::steady_clock;

// panicCalls warns at every identifier named panic: a rule that costs almost
// nothing itself, on the most frequent node kind.
class panicCalls final : public analysis::IVisitIdent {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9999"; }
  std::unique_ptr<analysis::Rule> NewRule() const override {
    return std::make_unique<panicCalls>();
  }
  void VisitIdent(const ast::Ident& ident, analysis::RuleContext& ctx) override {
    if (ident.Name == "panic") {
      ctx.AddWarning(analysis::NewWarningAtNode(*this, ident, "panic", 1).Build());
    }
  }
};

// recoverCalls warns at every call of the built-in recover in the SSA form,
// so that the SSA walk visits every function, block and instruction.
class recoverCalls final : public analysis::IVisitSsaCallRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9998"; }
  std::unique_ptr<analysis::Rule> NewRule() const override {
    return std::make_unique<recoverCalls>();
  }
  void VisitSsaCall(const gomodel::ssa::Call& call, analysis::SsaRuleContext& ctx) override {
    const auto* builtin = gomodel::ssa::As<gomodel::ssa::Builtin>(call.Call.Value);
    if (builtin != nullptr && builtin->Name() == "recover") {
      ctx.AddWarning(analysis::NewWarningAtValue(*this, call, "recover", 1).Build());
    }
  }
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

int run(const std::string& moduleDir, int threads) {
  std::string frontend = frontendPath().value_or(FrontendExecutableName);
  config::Config config;
  config.AnalysisThreads = threads;
  config.AnalysisTimeout = std::chrono::nanoseconds(0);
  CancelToken cancel;

  auto started = Clock::now();
  LoadedModules loaded = loadModules({moduleDir}, config, frontendLoader(frontend, cancel), cancel);
  auto loadTime = Clock::now() - started;
  if (loaded.error != nullptr) {
    std::fprintf(stderr, "loading failed: %s\n", loaded.error->Error().c_str());
    return 1;
  }
  RuleSource rules = [] {
    std::vector<std::unique_ptr<analysis::Rule>> list;
    list.push_back(std::make_unique<panicCalls>());
    list.push_back(std::make_unique<recoverCalls>());
    return list;
  };
  started = Clock::now();
  AllAnalyses all = runAllAnalyses(loaded.modules, config, rules, cancel);
  auto walkTime = Clock::now() - started;
  started = Clock::now();
  analyzerErrors::Error saved = report::SaveAsJSONReport("/dev/null", "", all.diagnostics);
  auto outputTime = Clock::now() - started;
  if (saved != nullptr) std::fprintf(stderr, "report: %s\n", saved->Error().c_str());

  double framework = seconds(walkTime) + seconds(outputTime);
  std::printf("threads:                      %d\n", threads);
  std::printf("load (front end + model):     %.3f s\n", seconds(loadTime));
  std::printf("walks + parents + output step: %.3f s (%zu diagnostics)\n", seconds(walkTime),
              all.diagnostics.size());
  std::printf("report writing:               %.3f s\n", seconds(outputTime));
  std::printf("framework on top of loading:  %.2f %% (target: at most 5 %%)\n",
              100.0 * framework / seconds(loadTime));
  return 0;
}

}  // namespace
}  // namespace quarlo::core

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s MODULE_DIR [THREADS]\n", argv[0]);
    return 2;
  }
  int threads = argc > 2 ? std::atoi(argv[2]) : 2;
  quarlo::core::ExitProcess(quarlo::core::run(argv[1], threads > 0 ? threads : 1));
}
