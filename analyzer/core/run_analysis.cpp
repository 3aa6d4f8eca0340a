#include "analyzer/core/run_analysis.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "analyzer/analysis/projectErrorsAggregator.h"
#include "analyzer/analyzerErrors/kind_constructors.h"
#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/core/jobs.h"
#include "analyzer/core/no_modules.h"
#include "analyzer/core/output.h"
#include "analyzer/core/paths.h"
#include "analyzer/core/progress.h"
#include "analyzer/core/runner.h"
#include "analyzer/logger/logger.h"
#include "analyzer/logger/stderr.h"
#include "analyzer/logger/temp_path.h"
#include "analyzer/precompute/precompute.h"
#include "analyzer/report/document_output.h"
#include "analyzer/report/report.h"
#include "analyzer/utils/time_string.h"
#include "base/display/escape.h"

namespace quarlo::core {
namespace {

using analyzerErrors::Error;
using analyzerErrors::ErrorKind;

// addError adds err to the aggregate to: the previous value, then err.
void addError(Error& to, Error err) {
  if (err != nullptr) to = analyzerErrors::JoinErrors({to, std::move(err)});
}

void info(const std::string& text) { logger::CommonLogger().Info(text); }

void printAndLog(const std::string& text) {
  logger::PrintStdout(text + "\n");
  info(text);
}

std::string elapsedText(std::chrono::steady_clock::duration elapsed) {
  return utils::GetTimeString(std::chrono::round<std::chrono::milliseconds>(elapsed));
}

// runState is what the workers of one runAllAnalyses call share.
struct runState {
  std::mutex runLock;  // guards allDiagnostics and error
  std::vector<analysis::Diagnostic> allDiagnostics;
  Error error;
  std::atomic<size_t> nextJob{0};
  std::atomic<size_t> finishedJobs{0};
};

void analyzeJob(const fileJob& job, const config::Config& config, const RuleSource& rules,
                runState& state, progressQueue& progress) {
  std::vector<analysis::Diagnostic> diagnostics;
  Error err;
  if (config.AnalysisTimeout.count() <= 0) {
    analysis::FileResult result = AnalyzeFileWithoutTimeout(job, rules);
    diagnostics = std::move(result.diagnostics);
    err = std::move(result.error);
  } else {
    err = AnalyzeFileWithTimeout(diagnostics, config.AnalysisTimeout, job, rules);
  }
  {
    std::lock_guard lock(state.runLock);
    addError(state.error, std::move(err));
  }
  OutputDiagnostics(state.runLock, std::move(diagnostics), state.allDiagnostics, config);
  progress.Push("Analyzing: " + base::display::Escape(job.filename));
}

// runWorker takes the jobs in order, one at a time, until none is left or the
// run is cancelled; at most AnalysisThreads workers run at once.
void runWorker(const std::vector<fileJob>& jobs, const config::Config& config,
               const RuleSource& rules, const CancelToken& cancel, runState& state,
               progressQueue& progress) {
  while (!cancel.IsCancelled()) {
    size_t index = state.nextJob.fetch_add(1);
    if (index >= jobs.size()) return;
    analyzeJob(jobs[index], config, rules, state, progress);
    state.finishedJobs.fetch_add(1);
  }
}

void runWorkers(const std::vector<fileJob>& jobs, const config::Config& config,
                const RuleSource& rules, const CancelToken& cancel, runState& state,
                progressQueue& progress) {
  size_t count = std::min(jobs.size(), static_cast<size_t>(std::max(config.AnalysisThreads, 1)));
  std::vector<std::thread> workers;
  for (size_t i = 0; i < count; ++i) {
    try {
      workers.emplace_back(runWorker, std::cref(jobs), std::cref(config), std::cref(rules),
                           std::cref(cancel), std::ref(state), std::ref(progress));
    } catch (const std::system_error&) {
      break;
    }
  }
  if (workers.empty()) runWorker(jobs, config, rules, cancel, state, progress);
  for (std::thread& worker : workers) worker.join();
}

std::shared_ptr<const precompute::Info> precomputeAll(const std::vector<modulePackages>& loaded) {
  precompute::PackagesByModule byModule;
  for (const modulePackages& module : loaded) {
    auto& pkgs = byModule[module.Dir];
    pkgs.insert(pkgs.end(), module.Pkgs.begin(), module.Pkgs.end());
  }
  return std::make_shared<const precompute::Info>(precompute::Collect(byModule));
}

bool reportGoesToStdout(const config::Config& config) {
  return config.AnalysisOutput == report::kStdoutPath;
}

// reportWrite is how writing the report went.
struct reportWrite {
  Error error;
  bool written = false;  // to Config.AnalysisOutput, which then names where
};

// saveFallbackReport writes the report to the state directory when it could
// not be written where it was asked for, so that the run's work is kept.
bool saveFallbackReport(const config::Config& config, const report::JsonReport& document) {
  std::string base = std::filesystem::path(config.AnalysisOutput).filename().string();
  logger::PathResult fallback = logger::BuildTempPath(base, "reports", "json");
  if (fallback.error != nullptr) return false;
  if (report::SaveReport(fallback.path, document) != nullptr) return false;
  config::SetAnalysisOutput(fallback.path);
  std::string notice = "The analysis report is saved at the following path: " + fallback.path;
  logger::PrintStdout(notice + "\n");
  // Standard output carries nothing but the report that failed there.
  if (reportGoesToStdout(config)) logger::PrintStderr(notice + "\n");
  return true;
}

reportWrite writeReport(const config::Config& config, const report::JsonReport& document) {
  Error err = report::SaveReport(config.AnalysisOutput, document);
  if (err == nullptr) {
    if (!reportGoesToStdout(config)) {
      config::SetAnalysisOutput(
          absolutePath(config.AnalysisOutput).value_or(config.AnalysisOutput));
    }
    return {nullptr, true};
  }
  Error outputError = analyzerErrors::NewKindError(ErrorKind::OutputPathError, err->Error());
  return {outputError, saveFallbackReport(config, document)};
}

// checkReportPath finds out before the run whether its report can be written,
// so that a path that cannot take it fails at once rather than after the
// whole analysis.
std::optional<AnalysisOutcome> checkReportPath(const config::Config& config) {
  if (config.WriteToStdout) return std::nullopt;  // the IDE gets no report file
  Error err = report::CheckDocumentPath(config.AnalysisOutput);
  if (err == nullptr) return std::nullopt;
  return AnalysisOutcome{analyzerErrors::NewKindError(
      ErrorKind::OutputPathError, "The analysis report cannot be written: " + err->Error())};
}

// loadProject finds and loads the modules (steps 3 to 13 of the run); an
// outcome is returned when the run ends there.
struct loadedProject {
  std::vector<modulePackages> modules;
  std::optional<AnalysisOutcome> ended;
};

loadedProject loadProject(const config::Config& config, const RunOptions& options,
                          const CancelToken& cancel) {
  info("Starting the project parsing.");
  GoModules found = findGoModules(config.ProjectRootDir);
  if (found.error != nullptr) {
    return {{},
            AnalysisOutcome{analyzerErrors::NewNoFilesToAnalyzeError(
                analyzerErrors::NothingToAnalyze::NoGoModFiles, found.error)}};
  }
  bool printing = !config.WriteToStdout && !reportGoesToStdout(config);
  if (found.dirs.empty()) explainNoModules(config.ProjectRootDir, printing, cancel);
  checkGoVersion(found.dirs, options.frontendPath, cancel);
  if (printing) {
    logger::PrintStdout("Preparing analysis context...\n");
  }
  info("Preparing analysis context...");
  auto started = std::chrono::steady_clock::now();
  if (config.KeepIntermediateFiles) logGoEnvironment(config.ProjectRootDir, cancel);
  LoadedModules loaded =
      loadModules(found.dirs, config, frontendLoader(options.frontendPath, cancel), cancel);
  auto loadTime = std::chrono::steady_clock::now() - started;
  keepLoadedModulesAlive(loaded.modules);
  if (cancel.IsCancelled()) {
    if (!config.WriteToStdout) logger::PrintStdout("Analysis was stopped by user.\n");
    info("Analysis was stopped by user.");
    return {{}, AnalysisOutcome{.interrupted = true}};
  }
  if (config.KeepIntermediateFiles) {
    for (const modulePackages& module : loaded.modules) {
      printModuleGoVersion(module.Pkgs);
      printParseError(module.Pkgs);
    }
  }
  if (loaded.error != nullptr) return {{}, AnalysisOutcome{loaded.error}};
  info("Stopped the project parsing.");
  std::string loadedText = "Analysis context loaded in " + elapsedText(loadTime) + ".";
  if (printing) logger::PrintStdout(loadedText + "\n");
  info(loadedText);
  return {std::move(loaded.modules), std::nullopt};
}

}  // namespace

AllAnalyses runAllAnalyses(const std::vector<modulePackages>& loaded, const config::Config& config,
                           const RuleSource& rules, const CancelToken& cancel) {
  keepLoadedModulesAlive(loaded);
  info("Starting the project analysis.");
  JobList list = buildJobs(loaded, config, precomputeAll(loaded));
  if (list.jobs.empty() && list.sourceFilesFound > 0) {
    if (list.skippedBySourceFiles) return {};
    return {{},
            analyzerErrors::NewNoFilesToAnalyzeError(
                analyzerErrors::NothingToAnalyze::AllFilesExcluded)};
  }
  if (!config.WriteToStdout) {
    printAndLog("Starting analysis of " + std::to_string(list.jobs.size()) + " file(s) using " +
                std::to_string(config.AnalysisThreads) + " thread(s)...");
  }
  runState state;
  progressQueue progress;
  {
    progressReporter reporter(progress, cancel, list.jobs.size());
    runWorkers(list.jobs, config, rules, cancel, state, progress);
    progress.Close();
    reporter.Wait();
  }
  OutputDiagnostics(state.runLock, analysis::AllProjectErrors(), state.allDiagnostics, config);
  info("Stopped the project analysis.");
  bool interrupted = state.finishedJobs.load() < list.jobs.size();
  return {std::move(state.allDiagnostics), std::move(state.error), interrupted};
}

AnalysisOutcome RunAnalysisWith(const RunOptions& options) {
  const config::Config* current = config::GetConfig();
  if (current == nullptr) return {analyzerErrors::NewError("the settings of the run are missing")};
  // A copy, because the run replaces the report path of the process-wide one.
  const config::Config config = *current;
  std::shared_ptr<CancelToken> cancel = NewRunCancellation();
  struct cancelOnReturn {
    CancelToken& token;
    ~cancelOnReturn() { token.Cancel(); }
  } cancelAtEnd{*cancel};
  processInterruptSignal();

  if (std::optional<AnalysisOutcome> refused = checkReportPath(config)) return *refused;
  loadedProject project = loadProject(config, options, *cancel);
  if (project.ended) return *project.ended;

  RuleSource rules = options.rules ? options.rules : EnabledRules(config);
  AllAnalyses all = runAllAnalyses(project.modules, config, rules, *cancel);
  AnalysisOutcome outcome;
  outcome.hasAnyWarnings = !all.diagnostics.empty();
  outcome.interrupted = all.interrupted;
  addError(outcome.error, all.error);
  if (config.WriteToStdout) return outcome;
  if (analyzerErrors::ContainsKind(all.error, ErrorKind::NoFilesToAnalyzeError)) return outcome;
  report::JsonReport document = report::ToJSONReport(all.diagnostics, config.SourceTreeRoot);
  document.interrupted = all.interrupted;
  reportWrite written = writeReport(config, document);
  addError(outcome.error, written.error);
  outcome.reportWritten = written.written;
  return outcome;
}

AnalysisOutcome RunAnalysis() {
  return RunAnalysisWith({frontendPath().value_or(FrontendExecutableName), nullptr});
}

void keepLoadedModulesAlive(const std::vector<modulePackages>& modules) {
  static std::mutex mu;
  // Never destroyed, not even at exit: an abandoned thread may still read the trees.
  static auto* kept = new std::vector<std::shared_ptr<gomodel::packages::LoadedModule>>();
  std::lock_guard lock(mu);
  for (const modulePackages& module : modules) {
    if (module.Loaded != nullptr) kept->push_back(module.Loaded);
  }
}

void ExitProcess(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}

}  // namespace quarlo::core
