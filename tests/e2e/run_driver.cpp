// The analyze mode from the command line to the exit code, as a test binary:
// the entry point's analyze steps around RunAnalysis, plus one test-only rule
// (V9901, a warning at every call of quarloE2eWarnHere) so that a run can
// produce a warning whatever rules exist.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analyzerCli/parse_cli_flags.h"
#include "analyzer/analyzerErrors/exit_codes.h"
#include "analyzer/config/config.h"
#include "analyzer/config/initialize.h"
#include "analyzer/core/run_analysis.h"
#include "analyzer/core/runner.h"
#include "analyzer/logger/logger.h"
#include "analyzer/logger/stdout.h"
#include "analyzer/rules/registry.h"
#include "analyzer/utils/time_string.h"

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
  }
};

void printStderr(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

std::vector<config::RuleInfo> buildRuleCatalog() {
  std::vector<config::RuleInfo> catalog;
  for (const auto& prototype : rules::RulePrototypes()) {
    catalog.push_back({std::string(prototype->Name()), std::string(prototype->GetGroup())});
  }
  return catalog;
}

core::RuleSource withMarker(const config::Config& config) {
  core::RuleSource enabled = core::EnabledRules(config);
  return [enabled] {
    std::vector<std::unique_ptr<analysis::Rule>> rules = enabled();
    rules.push_back(std::make_unique<markerRule>());
    return rules;
  };
}

int finish(const analyzerCli::AnalysisCliFlags& flags, const core::AnalysisOutcome& outcome,
           std::chrono::steady_clock::duration elapsed) {
  const config::Config& config = *config::GetConfig();
  std::string completed =
      "Analysis completed in " +
      utils::GetTimeString(std::chrono::round<std::chrono::milliseconds>(elapsed)) + ".\n";
  std::string saved =
      "The analysis report is saved at the following path: " + config.AnalysisOutput + "\n";
  bool ide = config.WriteToStdout;
  if (outcome.error != nullptr) {
    int code = analyzerErrors::GetReturnCodeFromError(outcome.error, config.IgnoreAnalysisFailures);
    std::string text = outcome.error->Error();
    if (code == 2 || code == 3 || code == 4) {
      printStderr("Analysis failed:\n" + text + "\n");
      logger::CommonLogger().Error(text);
      return code;
    }
    if (!ide) logger::PrintStdout(completed);
    printStderr(text + "\n");
    if (!ide) logger::PrintStdout(saved);
    logger::CommonLogger().Error(text + "\n");
    return code;
  }
  if (!ide) logger::PrintStdout(completed + saved);
  if (flags.FailsOnWarnings.value_or(false) && outcome.hasAnyWarnings) {
    if (!ide) {
      logger::PrintStdout(
          "Non-zero exit code (1) will be returned due to `--indicate-warnings`.\n");
    }
    return 1;
  }
  return 0;
}

int run(const std::vector<std::string>& args) {
  analyzerCli::ParsedCommandLine parsed;
  analyzerCli::ParseOptions options{"0.0.0", logger::PrintStdout, std::nullopt};
  if (analyzerErrors::Error err = analyzerCli::ParseCliFlags(args, options, parsed)) {
    printStderr("Parsing flags failed:\n" + err->Error() + "\n");
    return 2;
  }
  if (parsed.Mode != analyzerCli::kModeAnalyze) return 0;
  const analyzerCli::AnalysisCliFlags& flags = parsed.Analyze;
  if (flags.AnalysisIO.AnalysisOutput == "-" && !logger::IsStdoutMuted()) logger::MuteStdout();
  analyzerErrors::ConfigErrors errors = config::Initialize(buildRuleCatalog(), flags);
  if (!errors.empty()) {
    printStderr("Initializing analyzer options failed:\n");
    for (const auto& error : errors) printStderr(error->Error() + "\n");
    return 2;
  }
  auto started = std::chrono::steady_clock::now();
  core::AnalysisOutcome outcome =
      core::RunAnalysisWith({core::frontendPath().value_or(""), withMarker(*config::GetConfig())});
  return finish(flags, outcome, std::chrono::steady_clock::now() - started);
}

}  // namespace
}  // namespace quarlo

int main(int argc, char** argv) {
  quarlo::core::ExitProcess(quarlo::run(std::vector<std::string>(argv, argv + argc)));
}
