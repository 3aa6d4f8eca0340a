// The analyze mode from the command line to the exit code, as a test binary:
// the entry point's analyze mode, plus one test-only rule (V9901: a warning
// at every call of quarloE2eWarnHere, so that a run can produce a warning
// whatever rules exist; at a call of quarloE2eRemoveOutputDir, the removal of
// the report's directory while the run is under way; and at a call of
// quarloE2eAwaitInterrupt, the line "Waiting for the interrupt." and a wait
// until the run is cancelled, so that a test can interrupt the run while that
// file is being analysed). QUARLO_E2E_PART_BYTES sets how much Go source the
// front end loads at a time.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analyzerCli/parse_cli_flags.h"
#include "analyzer/config/config.h"
#include "analyzer/core/analyze_mode.h"
#include "analyzer/core/cancel.h"
#include "analyzer/core/run_analysis.h"
#include "analyzer/core/worker.h"
#include "analyzer/logger/logger.h"
#include "analyzer/logger/stdout.h"
#include "analyzer/rules/registry.h"

namespace quarlo {
namespace {

namespace ast = gomodel::ast;

class markerRule final : public analysis::IVisitCallExprRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9901"; }
  std::unique_ptr<analysis::Rule> NewRule() const override {
    return std::make_unique<markerRule>();
  }
  void VisitCallExpr(const ast::CallExpr& call, analysis::RuleContext& ctx) override {
    const auto* name = ast::As<ast::Ident>(call.Fun);
    if (name != nullptr && name->Name == "quarloE2eWarnHere") {
      ctx.AddWarning(analysis::NewWarningAtNode(*this, call, "marker call", 1).Build());
    }
    if (name != nullptr && name->Name == "quarloE2eRemoveOutputDir") {
      std::filesystem::path report(config::GetConfig()->AnalysisOutput);
      std::filesystem::remove_all(report.parent_path());
    }
    if (name != nullptr && name->Name == "quarloE2eAwaitInterrupt") {
      logger::PrintStdout("Waiting for the interrupt.\n");
      // Bounded, so that a test whose interrupt never comes fails instead of hanging.
      if (auto cancel = core::RunCancelToken()) cancel->WaitFor(std::chrono::seconds(60));
    }
  }
};

core::RuleSource withMarker(const config::Config& config) {
  core::RuleSource enabled = core::EnabledRules(config);
  return [enabled] {
    std::vector<std::unique_ptr<analysis::Rule>> rules = enabled();
    rules.push_back(std::make_unique<markerRule>());
    return rules;
  };
}

int run(const std::vector<std::string>& args) {
  analyzerCli::ParsedCommandLine parsed;
  analyzerCli::ParseOptions options{"0.0.0", logger::PrintStdout, std::nullopt};
  if (analyzerErrors::Error err = analyzerCli::ParseCliFlags(args, options, parsed)) {
    std::fprintf(stderr, "Parsing flags failed:\n%s\n", err->Error().c_str());
    return 2;
  }
  if (parsed.Mode != analyzerCli::kModeAnalyze) return 0;
  core::AnalyzeModeOptions mode{rules::BuildRuleCatalog(), withMarker};
  // QUARLO_E2E_PART_BYTES makes the front end load the module in parts that small.
  if (const char* bytes = std::getenv("QUARLO_E2E_PART_BYTES")) mode.partBytes = std::atoll(bytes);
  return core::RunAnalyzeMode(parsed.Analyze, mode);
}

}  // namespace
}  // namespace quarlo

int main(int argc, char** argv) {
  quarlo::core::ExitProcess(quarlo::run(std::vector<std::string>(argv, argv + argc)));
}
