#include "analyzer/core/analyze_mode.h"

#include <chrono>
#include <csignal>
#include <exception>
#include <string>
#include <string_view>

#include "analyzer/analyzerErrors/exit_codes.h"
#include "analyzer/config/initialize.h"
#include "analyzer/core/runner.h"
#include "analyzer/logger/logger.h"
#include "analyzer/logger/stderr.h"
#include "analyzer/logger/stdout.h"
#include "analyzer/utils/time_string.h"

namespace quarlo::core {
namespace {

using config::AnalysisCliFlags;

// printStderr writes text to standard error in one piece; standard error is
// never diverted.
void printStderr(std::string_view text) { logger::PrintStderr(text); }

// logPathNotice prints where the log file is as the very last output of the
// analyze mode, whichever way it ends once the log exists.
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

// kExitInterrupted is the exit code of an interrupted run: that of a run in
// which some files could not be analysed, whatever --indicate-warnings and
// --ignore-analysis-failures say, so that no interrupted run passes for a
// finished one.
constexpr int kExitInterrupted = analyzerErrors::kExitFileNotRead;

// closeInterruptedRun prints the closing lines of an interrupted run, which
// name a report only when one was written, and then as partial.
int closeInterruptedRun(const AnalysisOutcome& outcome, const std::string& duration) {
  const config::Config& config = *config::GetConfig();
  std::string text = "Analysis interrupted after " + duration;
  if (outcome.reportWritten) {
    text +=
        ": the report holds only the files analysed until then.\n"
        "The partial analysis report is saved at the following path: " +
        config.AnalysisOutput + "\n";
  } else {
    text += ": no report was written.\n";
  }
  text += "Non-zero exit code (" + std::to_string(kExitInterrupted) +
          ") will be returned because the analysis was interrupted.\n";
  if (!config.WriteToStdout) logger::PrintStdout(text);
  logger::CommonLogger().Info(text);
  return kExitInterrupted;
}

// closeRun prints the closing lines of a finished run and maps its outcome to
// the exit code. A failed run (codes 2, 3 and 4) reports its failure whether
// or not it was also interrupted.
int closeRun(const AnalysisCliFlags& flags, const AnalysisOutcome& outcome,
             std::chrono::steady_clock::duration elapsed) {
  const config::Config& config = *config::GetConfig();
  std::string duration =
      utils::GetTimeString(std::chrono::round<std::chrono::milliseconds>(elapsed));
  std::string completed = "Analysis completed in " + duration + ".\n";
  std::string saved =
      outcome.reportWritten
          ? "The analysis report is saved at the following path: " + config.AnalysisOutput + "\n"
          : "";
  bool ide = config.WriteToStdout;
  if (outcome.error != nullptr) {
    int code = analyzerErrors::GetReturnCodeFromError(outcome.error, config.IgnoreAnalysisFailures);
    std::string text = outcome.error->Error();
    if (code == 2 || code == 3 || code == 4) {
      printStderr("Analysis failed:\n" + text + "\n");
      logger::CommonLogger().Error(text);
      return code;
    }
    if (outcome.interrupted) {
      printStderr(text + "\n");
      logger::CommonLogger().Error(text + "\n");
      return closeInterruptedRun(outcome, duration);
    }
    if (!ide) logger::PrintStdout(completed);
    printStderr(text + "\n");
    if (!ide) logger::PrintStdout(saved);
    logger::CommonLogger().Error(text + "\n");
    return code;
  }
  if (outcome.interrupted) return closeInterruptedRun(outcome, duration);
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

// reportUnexpectedFailure is the orderly end of a failure that escaped the run.
int reportUnexpectedFailure(std::string_view trace) {
  std::string traceText = "Trace:\n " + std::string(trace) + "\n";
  logger::CommonLogger().Error("Analysis failed.");
  logger::CommonLogger().Error(traceText);
  printStderr("Analysis failed.\n" + traceText);
  return 3;
}

int guardedRun(const AnalysisCliFlags& flags, const AnalyzeModeOptions& options) {
  try {
    RunOptions run{frontendPath().value_or(""), {}, options.partBytes};
    if (options.rules) run.rules = options.rules(*config::GetConfig());
    run.useResultCache = options.useResultCache;
    auto started = std::chrono::steady_clock::now();
    AnalysisOutcome outcome = RunAnalysisWith(run);
    return closeRun(flags, outcome, std::chrono::steady_clock::now() - started);
  } catch (const std::exception& failure) {
    return reportUnexpectedFailure(failure.what());
  } catch (...) {
    return reportUnexpectedFailure("a failure that carries no description");
  }
}

// prepareIdeStreams keeps standard output for the IDE's messages: the plain
// notices that other runs print there go to standard error instead, and an
// IDE that stops reading costs the run a failed write, which is ignored,
// rather than the process.
void prepareIdeStreams() {
  logger::SendStdoutTextToStderr();
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

int RunAnalyzeMode(const AnalysisCliFlags& flags, const AnalyzeModeOptions& options) {
  if (flags.AnalysisIO.AnalysisOutput == "-" && !logger::IsStdoutMuted()) logger::MuteStdout();
  if (flags.WriteToStdout.value_or(false)) prepareIdeStreams();
  analyzerErrors::ConfigErrors configErrors = config::Initialize(options.catalog, flags);
  bool keep = keepIntermediateFiles(flags);
  logger::LoggerInit log = logger::InitQuarloLoggers(flags.AnalysisIO.AnalysisTarget, keep);
  if (log.error != nullptr) printStderr(log.error->Error() + "\n");
  logPathNotice notice(keep ? log.logPath : "");
  if (!configErrors.empty()) {
    reportConfigErrors(configErrors);
    return 2;
  }
  return guardedRun(flags, options);
}

}  // namespace quarlo::core
