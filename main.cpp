// The quarlo-golang executable: one invocation becomes one exit code.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analyzerCli/parse_cli_flags.h"
#include "analyzer/config/config.h"
#include "analyzer/config/initialize.h"
#include "analyzer/logger/logger.h"
#include "analyzer/logger/stdout.h"
#include "analyzer/rules/registry.h"
#include "quarlo_version.h"

namespace quarlo {
namespace {

using analyzerCli::AnalysisCliFlags;

// printStderr writes text to standard error in one piece; standard error is
// never diverted.
void printStderr(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

// logPathNotice prints where the log file is as the very last output of the
// run, whichever way the run ends once it exists.
class logPathNotice {
 public:
  explicit logPathNotice(std::string logPath) : logPath_(std::move(logPath)) {}
  ~logPathNotice() {
    if (logPath_.empty()) return;
    logger::PrintStdout("The log file is saved at the following path: " + logPath_ + "\n");
  }
  logPathNotice(const logPathNotice&) = delete;
  logPathNotice& operator=(const logPathNotice&) = delete;

 private:
  std::string logPath_;
};

// buildRuleCatalog lists every registered rule with its group, in registry order.
std::vector<config::RuleInfo> buildRuleCatalog() {
  std::vector<config::RuleInfo> catalog;
  for (const auto& prototype : rules::RulePrototypes()) {
    catalog.push_back({std::string(prototype->Name()), std::string(prototype->GetGroup())});
  }
  return catalog;
}

// keepIntermediateFiles prefers the final settings, which exist when the
// settings could be merged, over the flag alone.
bool keepIntermediateFiles(const AnalysisCliFlags& flags) {
  if (const config::Config* config = config::GetConfig()) return config->KeepIntermediateFiles;
  return flags.KeepIntermediateFiles.value_or(false);
}

void reportConfigErrors(const analyzerErrors::ConfigErrors& errors) {
  const char* heading = "Initializing analyzer options failed:";
  printStderr(std::string(heading) + "\n");
  logger::CommonLogger().Error(heading);
  for (const analyzerErrors::ConfigError& error : errors) {
    std::string text = error->Error();
    printStderr(text + "\n");
    logger::CommonLogger().Error(text);
  }
}

int runAnalyze(const AnalysisCliFlags& flags) {
  if (flags.AnalysisIO.AnalysisOutput == "-" && !logger::IsStdoutMuted()) logger::MuteStdout();
  analyzerErrors::ConfigErrors configErrors = config::Initialize(buildRuleCatalog(), flags);
  bool keep = keepIntermediateFiles(flags);
  logger::LoggerInit log = logger::InitQuarloLoggers(flags.AnalysisIO.AnalysisTarget, keep);
  if (log.error != nullptr) printStderr(log.error->Error() + "\n");
  logPathNotice notice(keep ? log.logPath : "");
  if (!configErrors.empty()) {
    reportConfigErrors(configErrors);
    return 2;
  }
  printStderr("The analysis run is not built yet: the settings are valid, nothing was analysed.\n");
  return 3;
}

int run(const std::vector<std::string>& args) {
  analyzerCli::ParsedCommandLine parsed;
  analyzerCli::ParseOptions options{QUARLO_VERSION, logger::PrintStdout, std::nullopt};
  if (analyzerErrors::Error err = analyzerCli::ParseCliFlags(args, options, parsed)) {
    printStderr("Parsing flags failed:\n" + err->Error() + "\n");
    return 2;
  }
  if (parsed.Mode.empty()) return 0;
  if (parsed.Mode == analyzerCli::kModeSuppress ||
      parsed.Mode == analyzerCli::kModeFilterSuppressed) {
    printStderr("The `" + parsed.Mode + "` command is not built yet.\n");
    return 3;
  }
  return runAnalyze(parsed.Analyze);
}

}  // namespace
}  // namespace quarlo

int main(int argc, char** argv) { return quarlo::run(std::vector<std::string>(argv, argv + argc)); }
