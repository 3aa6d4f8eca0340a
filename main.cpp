// The quarlo-golang executable: one invocation becomes one exit code.
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analyzerCli/parse_cli_flags.h"
#include "analyzer/analyzerErrors/exit_codes.h"
#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/config/config.h"
#include "analyzer/convert/convert.h"
#include "analyzer/core/analyze_mode.h"
#include "analyzer/core/run_analysis.h"
#include "analyzer/logger/logger.h"
#include "analyzer/logger/stderr.h"
#include "analyzer/logger/stdout.h"
#include "analyzer/rules/registry.h"
#include "analyzer/suppression/report_commands.h"
#include "base/sys/allocator.h"
#include "quarlo_version.h"

namespace quarlo {
namespace {

// printStderr writes text to standard error in one piece; standard error is
// never diverted.
void printStderr(std::string_view text) { logger::PrintStderr(text); }

// failed prints the long text of a report command's error and returns its
// exit code.
int failed(const analyzerErrors::Error& err) {
  printStderr(err->Error() + "\n");
  return analyzerErrors::GetReturnCodeFromError(err, false);
}

// runSuppress exits with 0 when every selected warning went into the suppress
// file and with 1 when some lacked the data to be recognised again.
int runSuppress(const analyzerCli::SupressionCliFlags& flags) {
  suppression::ApplySuppressionResult result =
      suppression::ApplySuppression(flags.ReportPaths, flags.OutputPath, flags.Filters);
  if (result.error != nullptr) return failed(result.error);
  return result.allSuppressed ? 0 : 1;
}

int runFilterSuppressed(const analyzerCli::FilterSuppressedCliFlags& flags) {
  analyzerErrors::Error err = suppression::FilterReportBySuppressFiles(
      flags.ReportPath, flags.OutputPath, flags.SuppressFiles);
  return err != nullptr ? failed(err) : 0;
}

int runConvert(const analyzerCli::ConvertCliFlags& flags) {
  analyzerErrors::Error err = convert::ConvertReport(
      flags.ReportPath, flags.OutputPath, flags.Format, {flags.WorkingDir, QUARLO_VERSION});
  return err != nullptr ? failed(err) : 0;
}

int run(const std::vector<std::string>& args) {
  analyzerCli::ParsedCommandLine parsed;
  analyzerCli::ParseOptions options{QUARLO_VERSION, logger::PrintStdout, std::nullopt};
  if (analyzerErrors::Error err = analyzerCli::ParseCliFlags(args, options, parsed)) {
    // A report command without a default output path stops at once, as
    // itself rather than as a mistake on the command line.
    if (analyzerErrors::ContainsKind(
            err, analyzerErrors::ErrorKind::Suppression_DefaultPathDefindingError)) {
      return failed(err);
    }
    printStderr("Parsing flags failed:\n" + err->Error() + "\n");
    return 2;
  }
  if (parsed.Mode.empty()) return 0;
  if (parsed.Mode == analyzerCli::kModeSuppress) return runSuppress(parsed.Suppress);
  if (parsed.Mode == analyzerCli::kModeFilterSuppressed) {
    return runFilterSuppressed(parsed.FilterSuppressed);
  }
  if (parsed.Mode == analyzerCli::kModeConvert) return runConvert(parsed.Convert);
  core::AnalyzeModeOptions mode{rules::BuildRuleCatalog(), {}};
  mode.useResultCache = true;
  return core::RunAnalyzeMode(parsed.Analyze, mode);
}

}  // namespace
}  // namespace quarlo

// An analysis thread abandoned after a time-out may still be running, so the
// process ends without destroying what it may use.
int main(int argc, char** argv) {
  quarlo::base::sys::ReturnLargeBlocksWhenFreed();
  quarlo::core::ExitProcess(quarlo::run(std::vector<std::string>(argv, argv + argc)));
}
