// The quarlo-golang executable: one invocation becomes one exit code.
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analyzerCli/parse_cli_flags.h"
#include "analyzer/config/config.h"
#include "analyzer/core/analyze_mode.h"
#include "analyzer/core/run_analysis.h"
#include "analyzer/logger/logger.h"
#include "analyzer/logger/stderr.h"
#include "analyzer/logger/stdout.h"
#include "analyzer/rules/registry.h"
#include "quarlo_version.h"

namespace quarlo {
namespace {

// printStderr writes text to standard error in one piece; standard error is
// never diverted.
void printStderr(std::string_view text) { logger::PrintStderr(text); }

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
  return core::RunAnalyzeMode(parsed.Analyze, {rules::BuildRuleCatalog(), {}});
}

}  // namespace
}  // namespace quarlo

// An analysis thread abandoned after a time-out may still be running, so the
// process ends without destroying what it may use.
int main(int argc, char** argv) {
  quarlo::core::ExitProcess(quarlo::run(std::vector<std::string>(argv, argv + argc)));
}
