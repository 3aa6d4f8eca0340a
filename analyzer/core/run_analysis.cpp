#include "analyzer/core/run_analysis.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>

#include "analyzer/analysis/projectErrorsAggregator.h"
#include "analyzer/analyzerErrors/kind_constructors.h"
#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/communication/jsonRpc.h"
#include "analyzer/core/cancel_reader.h"
#include "analyzer/core/held_messages.h"
#include "analyzer/core/job_queue.h"
#include "analyzer/core/jobs.h"
#include "analyzer/core/no_modules.h"
#include "analyzer/core/output.h"
#include "analyzer/core/paths.h"
#include "analyzer/core/progress.h"
#include "analyzer/core/result_cache.h"
#include "analyzer/core/runner.h"
#include "analyzer/logger/logger.h"
#include "analyzer/logger/stderr.h"
#include "analyzer/logger/temp_path.h"
#include "analyzer/precompute/precompute.h"
#include "analyzer/report/document_output.h"
#include "analyzer/report/report.h"
#include "analyzer/rules/process_facts.h"
#include "analyzer/suppression/check.h"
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

// fileOutcome is what the analysis of one file gave: its diagnostics as the
// rules reported them, which the result cache keeps, and those that passed
// the output step, which the report lists.
struct fileOutcome {
  jobOrder order;
  std::string filename;
  std::vector<analysis::Diagnostic> found;
  std::vector<analysis::Diagnostic> kept;
};

// runState is what the workers of one run share.
struct runState {
  std::mutex runLock;  // guards files, allDiagnostics and error, and orders the IDE's warnings
  std::vector<fileOutcome> files;  // in the order in which they finished
  std::vector<analysis::Diagnostic> allDiagnostics;
  Error error;
  std::atomic<size_t> finishedJobs{0};
  // ideStream carries the IDE mode's messages of the analysis; it holds them
  // until the stage that announces the analysis has been sent.
  heldMessages ideStream{communication::StdoutMessageWriter()};
};

void analyzeJob(const fileJob& job, const config::Config& config, const RuleSource& rules,
                runState& state, progressQueue& progress) {
  if (config.WriteToStdout) communication::WriteJsonRpcProgressStart(state.ideStream, job.filename);
  std::vector<analysis::Diagnostic> diagnostics;
  Error err;
  if (config.AnalysisTimeout.count() <= 0) {
    analysis::FileResult result = AnalyzeFileWithoutTimeout(job, rules);
    diagnostics = std::move(result.diagnostics);
    err = std::move(result.error);
  } else {
    err = AnalyzeFileWithTimeout(diagnostics, config.AnalysisTimeout, job, rules);
  }
  fileOutcome outcome{job.order, job.filename, diagnostics, {}};
  OutputDiagnostics(state.runLock, std::move(diagnostics), outcome.kept, config, &state.ideStream);
  {
    std::lock_guard lock(state.runLock);
    addError(state.error, std::move(err));
    state.files.push_back(std::move(outcome));
  }
  progress.Push(config.WriteToStdout ? job.filename
                                     : "Analyzing: " + base::display::Escape(job.filename));
}

// runWorker takes the jobs in order, one at a time, until the queue is closed
// and empty or the run is cancelled.
void runWorker(jobQueue& queue, const config::Config& config, const RuleSource& rules,
               const CancelToken& cancel, runState& state, progressQueue& progress) {
  while (std::optional<fileJob> job = queue.Pop(cancel)) {
    if (cancel.IsCancelled()) return;  // a job taken just before the cancellation is not started
    analyzeJob(*job, config, rules, state, progress);
    state.finishedJobs.fetch_add(1);
  }
}

// workerPool runs at most AnalysisThreads workers on a queue until Join.
class workerPool {
 public:
  workerPool(size_t count, jobQueue& queue, const config::Config& config, const RuleSource& rules,
             const CancelToken& cancel, runState& state, progressQueue& progress)
      : queue_(queue),
        config_(config),
        rules_(rules),
        cancel_(cancel),
        state_(state),
        progress_(progress) {
    for (size_t i = 0; i < count; ++i) {
      try {
        workers_.emplace_back(runWorker, std::ref(queue), std::cref(config), std::cref(rules),
                              std::cref(cancel), std::ref(state), std::ref(progress));
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  // An exception on the way leaves the queue open: its jobs are dropped, so
  // that the workers end instead of waiting for more.
  ~workerPool() {
    if (joined_) return;
    queue_.Drop();
    Join();
  }
  workerPool(const workerPool&) = delete;
  workerPool& operator=(const workerPool&) = delete;

  // Join waits for the workers; without any, it runs the queue itself. The
  // queue must be closed first.
  void Join() {
    if (joined_) return;
    joined_ = true;
    if (workers_.empty()) runWorker(queue_, config_, rules_, cancel_, state_, progress_);
    for (std::thread& worker : workers_) worker.join();
  }

 private:
  jobQueue& queue_;
  const config::Config& config_;
  const RuleSource& rules_;
  const CancelToken& cancel_;
  runState& state_;
  progressQueue& progress_;
  std::vector<std::thread> workers_;
  bool joined_ = false;
};

size_t workerCount(const config::Config& config) {
  return static_cast<size_t>(std::max(config.AnalysisThreads, 1));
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

// factsOrder is the order in which the jobs of a part are candidates for
// building the process facts: by directory, which within a module is the
// order of the packages' import paths, then by package (a package before
// its test variant and its external test package) and by file. It does not
// depend on the order in which the loader lists a part's packages (their
// dependencies first), so that the facts come from the first package
// directory of the module with a file to analyse, whatever the parts.
bool factsOrder(const fileJob& a, const fileJob& b) {
  std::string_view dirA = std::string_view(a.filename).substr(0, a.filename.rfind('/'));
  std::string_view dirB = std::string_view(b.filename).substr(0, b.filename.rfind('/'));
  if (dirA != dirB) return dirA < dirB;
  std::string_view idA = a.pkg != nullptr ? std::string_view(a.pkg->ID) : std::string_view();
  std::string_view idB = b.pkg != nullptr ? std::string_view(b.pkg->ID) : std::string_view();
  if (idA != idB) return idA < idB;
  return a.filename < b.filename;
}

// buildProcessFacts builds the rules' process-wide facts from the package of
// the first job in factsOrder that the rules will walk, if jobs has one,
// and returns that job.
const fileJob* buildProcessFacts(const std::vector<fileJob>& jobs, const config::Config& config) {
  const fileJob* first = nullptr;
  for (const fileJob& job : jobs) {
    if (job.syntax == nullptr || job.info == nullptr) continue;
    if (first == nullptr || factsOrder(job, *first)) first = &job;
  }
  if (first != nullptr) rules::BuildProcessFacts(config.Rules, first->info);
  return first;
}

// analyses is what the analysis of one run shares while jobs still arrive:
// the queue, the workers' state and their progress lines, and the count of
// the jobs so far.
struct analyses {
  jobQueue queue;
  runState state;
  progressQueue progress;
  std::mutex listMu;  // guards the counts
  size_t jobs = 0;
  size_t sourceFilesFound = 0;
  bool skippedBySourceFiles = false;
  std::map<size_t, size_t> jobsOfModule;  // module index to the jobs queued for it so far
  bool factsBuilt = false;                // or taken from the result cache
  std::string factsFile;                  // the file whose package the facts were built from
  std::string factsPackage;               // and that package's identifier
  std::vector<foundFile> found;           // every file found, for the result cache

  // Add queues the jobs of list, whose files belong to the module of that
  // index. Before the first job of the run is queued, the facts that rules
  // keep for the process are built from its package, so that they are the
  // same on every run of a single module rather than those of whichever
  // worker asks first.
  void Add(JobList list, size_t module, const config::Config& config) {
    {
      std::lock_guard lock(listMu);
      if (!factsBuilt) {
        if (const fileJob* job = buildProcessFacts(list.jobs, config)) {
          factsBuilt = true;
          factsFile = job->filename;
          if (job->pkg != nullptr) factsPackage = job->pkg->ID;
        }
      }
      found.insert(found.end(), list.found.begin(), list.found.end());
      jobs += list.jobs.size();
      sourceFilesFound += list.sourceFilesFound;
      skippedBySourceFiles = skippedBySourceFiles || list.skippedBySourceFiles;
      size_t& seq = jobsOfModule[module];
      for (fileJob& job : list.jobs) job.order = {module, job.filename, seq++};
    }
    queue.Push(std::move(list.jobs));
  }
};

// collect puts the files' diagnostics in job order, so that the report is
// the same on every run whatever the order in which the files finished, and
// records what the result cache keeps.
void collect(analyses& all, std::vector<analysis::Diagnostic> projectDiagnostics,
             const config::Config& config, AllAnalyses& out) {
  runState& state = all.state;
  std::sort(state.files.begin(), state.files.end(),
            [](const fileOutcome& a, const fileOutcome& b) { return a.order < b.order; });
  for (fileOutcome& file : state.files) {
    for (analysis::Diagnostic& d : file.kept) state.allDiagnostics.push_back(std::move(d));
    out.result.Files.push_back({std::move(file.filename), std::move(file.found)});
  }
  out.result.ProjectDiagnostics = projectDiagnostics;
  out.result.SourceFilesFound = all.sourceFilesFound;
  out.result.SkippedBySourceFiles = all.skippedBySourceFiles;
  OutputDiagnostics(state.runLock, std::move(projectDiagnostics), state.allDiagnostics, config,
                    &state.ideStream);
  out.diagnostics = std::move(state.allDiagnostics);
  out.error = std::move(state.error);
}

// countCachedUnits adds to all's counts the files of the units that plan
// takes from the cache, and returns how many of them were analysed.
size_t countCachedUnits(const unitPlan& plan, analyses& all) {
  size_t files = 0;
  for (const std::optional<cache::Entry>& entry : plan.found) {
    if (!entry) continue;
    files += entry->Files.size();
    all.sourceFilesFound += entry->SourceFilesFound;
    all.skippedBySourceFiles = all.skippedBySourceFiles || entry->SkippedBySourceFiles;
  }
  return files;
}

// replayCachedUnits puts the files of the units that plan takes from the
// cache among the run's finished files, through the same output step as
// fresh ones; the IDE mode gets each file's start, warnings and end.
void replayCachedUnits(const unitPlan& plan, const config::Config& config, runState& state,
                       bool printing) {
  size_t files = 0, units = 0;
  for (size_t i = 0; i < plan.units.size(); ++i) {
    if (!plan.found[i]) continue;
    ++units;
    const std::vector<cache::FileResult>& results = plan.found[i]->Files;
    for (size_t seq = 0; seq < results.size(); ++seq) {
      const cache::FileResult& file = results[seq];
      if (config.WriteToStdout) {
        communication::WriteJsonRpcProgressStart(state.ideStream, file.Filename);
      }
      fileOutcome outcome{
          {plan.units[i].Module, file.Filename, seq}, file.Filename, file.Diagnostics, {}};
      OutputDiagnostics(state.runLock, file.Diagnostics, outcome.kept, config, &state.ideStream);
      if (config.WriteToStdout) {
        communication::WriteJsonRpcProgressFinish(state.ideStream, file.Filename);
      }
      std::lock_guard lock(state.runLock);
      state.files.push_back(std::move(outcome));
      ++files;
    }
  }
  std::string text = "The results of " + std::to_string(files) + " file(s) in " +
                     std::to_string(units) + " of " + std::to_string(plan.units.size()) +
                     " package directories were taken from the cache: nothing they read changed.";
  if (printing) logger::PrintStdout(text + "\n");
  info(text);
}

// finish lets the workers of pool end the queue of all, which holds every job
// of the run by now, while the progress lines are printed with their total,
// and collects the diagnostics, the project-level ones last. When no job
// came, it says whether that is an error.
AllAnalyses finish(analyses& all, workerPool& pool, const config::Config& config,
                   const CancelToken& cancel, const unitPlan* cachedUnits = nullptr) {
  info("Starting the project analysis.");
  all.queue.Close();
  size_t cachedFiles = cachedUnits != nullptr ? countCachedUnits(*cachedUnits, all) : 0;
  if (all.jobs + cachedFiles == 0 && all.sourceFilesFound > 0) {
    pool.Join();
    if (all.skippedBySourceFiles) return {};
    return {{},
            analyzerErrors::NewNoFilesToAnalyzeError(
                analyzerErrors::NothingToAnalyze::AllFilesExcluded)};
  }
  runState& state = all.state;
  progressReporter::Report report = PrintProgressLine;
  if (config.WriteToStdout) {
    communication::WriteJsonRpcStageAnalyzing(communication::StdoutMessageWriter(),
                                              static_cast<int64_t>(all.jobs + cachedFiles));
    state.ideStream.Release();
    report = [&state](size_t, size_t, const std::string& file) {
      communication::WriteJsonRpcProgressFinish(state.ideStream, file);
    };
  }
  if (cachedUnits != nullptr && cachedUnits->partial) {
    replayCachedUnits(*cachedUnits, config, state, !config.WriteToStdout);
  }
  if (!config.WriteToStdout) {
    printAndLog("Starting analysis of " + std::to_string(all.jobs) + " file(s) using " +
                std::to_string(config.AnalysisThreads) + " thread(s)...");
  }
  {
    progressReporter reporter(all.progress, cancel, all.jobs, std::move(report));
    pool.Join();
    all.progress.Close();
    reporter.Wait();
  }
  AllAnalyses out;
  collect(all, analysis::AllProjectErrors(), config, out);
  info("Stopped the project analysis.");
  out.interrupted = state.finishedJobs.load() < all.jobs;
  return out;
}

// replay gives the result of an earlier run of the same inputs, through the
// same output step as a fresh result; in the IDE mode each file is streamed
// as if it had just been analysed, its start, its warnings and its end.
AllAnalyses replay(const cache::Entry& entry, const config::Config& config, bool printing) {
  std::mutex lock;
  AllAnalyses out;
  communication::MessageWriter& ide = communication::StdoutMessageWriter();
  communication::MessageWriter* stream = config.WriteToStdout ? &ide : nullptr;
  if (stream != nullptr) {
    communication::WriteJsonRpcStageAnalyzing(ide, static_cast<int64_t>(entry.Files.size()));
  }
  for (const cache::FileResult& file : entry.Files) {
    if (stream != nullptr) communication::WriteJsonRpcProgressStart(ide, file.Filename);
    OutputDiagnostics(lock, file.Diagnostics, out.diagnostics, config, stream);
    if (stream != nullptr) communication::WriteJsonRpcProgressFinish(ide, file.Filename);
  }
  OutputDiagnostics(lock, entry.ProjectDiagnostics, out.diagnostics, config, stream);
  std::string text = "The results of " + std::to_string(entry.Files.size()) +
                     " file(s) were taken from the cache: no file changed since they were found.";
  if (printing) logger::PrintStdout(text + "\n");
  info(text);
  out.result = entry;
  return out;
}

// kMaxSelectionBytes bounds the front end's command line of a partial run;
// a run that would need more loads everything.
constexpr size_t kMaxSelectionBytes = 96 << 10;

// startPartialRun prepares a run that takes from the cache what plan finds:
// it sets the process facts that the cached results were found with and
// fills only with the directories to load in each module. It returns the
// modules to load, or nullopt when the run must load everything.
std::optional<std::vector<std::string>> startPartialRun(
    const unitPlan& plan, const std::vector<std::string>& moduleDirs, const config::Config& config,
    std::map<std::string, std::vector<std::string>>& only) {
  only = dirsToLoad(plan, moduleDirs);
  size_t bytes = 0;
  for (const auto& [module, dirs] : only) {
    for (const std::string& dir : dirs) bytes += dir.size() + 8;
  }
  if (bytes > kMaxSelectionBytes || !rules::SeedProcessFacts(config.Rules, plan.facts)) {
    only.clear();
    return std::nullopt;
  }
  std::vector<std::string> load;
  for (const std::string& dir : moduleDirs) {
    if (only.contains(dir)) load.push_back(dir);
  }
  return load;
}

// planFullRun keeps plan's units, so that the run leaves an entry for each,
// but takes none of them from the cache.
unitPlan planFullRun(unitPlan plan) {
  for (std::optional<cache::Entry>& entry : plan.found) entry.reset();
  plan.partial = false;
  plan.factsUnit.clear();
  plan.factsKey.clear();
  plan.facts.clear();
  return plan;
}

// factsOfRun is what the entries of the units that the run loaded keep: the
// files it found and the process facts it analysed them with.
unitResults factsOfRun(const unitPlan& plan, const analyses& all,
                       const std::vector<std::string>& moduleDirs, const config::Config& config) {
  unitResults results;
  results.found = &all.found;
  if (plan.partial) {
    results.factsUnit = plan.factsUnit;
    results.factsKey = plan.factsKey;
    results.facts = plan.facts;
  } else if (rules::NeedsProcessFacts(config.Rules) && !all.factsFile.empty()) {
    std::optional<size_t> unit = unitOfFile(unitDirectories(plan, moduleDirs), all.factsFile);
    if (unit) {
      results.factsUnit = unitName(plan.units[*unit]);
      results.factsKey = factsSource(plan.units[*unit], all.factsPackage);
      results.facts = rules::ProcessFactsText();
    }
  }
  return results;
}

// analyzeWhileLoading finds and loads the modules (steps 3 to 13 of the run)
// and analyses each part of them as soon as it has been read, so that the
// rules run beside the front end and a part is released once its last job
// is done. The progress lines wait until every part is in, since they name
// the total. An outcome is returned when the run ends before the analysis:
// then whatever was analysed already is dropped.
std::variant<AnalysisOutcome, AllAnalyses> analyzeWhileLoading(const config::Config& config,
                                                               const RunOptions& options,
                                                               const RuleSource& rules,
                                                               const CancelToken& cancel) {
  info("Starting the project parsing.");
  GoModules found = findGoModules(config.ProjectRootDir);
  if (found.error != nullptr) {
    return AnalysisOutcome{analyzerErrors::NewNoFilesToAnalyzeError(
        analyzerErrors::NothingToAnalyze::NoGoModFiles, found.error)};
  }
  bool printing = !config.WriteToStdout && !reportGoesToStdout(config);
  if (found.dirs.empty()) explainNoModules(config.ProjectRootDir, printing, cancel);
  checkGoVersion(found.dirs, options.frontendPath, cancel);
  if (Error err = suppression::CheckSuppressionFiles(config.SuppressFiles, config.ProjectRootDir)) {
    return AnalysisOutcome{err};
  }
  if (config.WriteToStdout) {
    communication::WriteJsonRpcStageLoadingModules(communication::StdoutMessageWriter());
  } else if (printing) {
    logger::PrintStdout("Preparing analysis context...\n");
  }
  info("Preparing analysis context...");
  auto started = std::chrono::steady_clock::now();
  if (config.KeepIntermediateFiles) logGoEnvironment(config.ProjectRootDir, cancel);
  resultCache cached;
  if (options.useResultCache && !options.rules && !found.dirs.empty()) {
    cached = openResultCache(config, found.dirs, options.frontendPath, options.partBytes, cancel);
    if (cached.hit) return replay(*cached.hit, config, printing);
  }

  analyses all;
  std::vector<std::string> loadDirs = found.dirs;
  std::map<std::string, std::vector<std::string>> only;
  if (cached.units.partial) {
    std::optional<std::vector<std::string>> dirs =
        startPartialRun(cached.units, found.dirs, config, only);
    if (dirs) {
      loadDirs = std::move(*dirs);
      all.factsBuilt = true;
    } else {
      cached.units = planFullRun(std::move(cached.units));
    }
  }
  workerPool pool(workerCount(config), all.queue, config, rules, cancel, all.state, all.progress);
  std::mutex keptMu;
  std::vector<modulePackages> kept;  // only for what the intermediate files show
  auto onModule = [&](modulePackages module) {
    size_t index = std::find(found.dirs.begin(), found.dirs.end(), module.Dir) - found.dirs.begin();
    all.Add(buildJobs({module}, config, precomputeAll({module})), index, config);
    if (config.KeepIntermediateFiles) {
      std::lock_guard lock(keptMu);
      kept.push_back(std::move(module));
    }
  };
  LoadedModules loaded = loadModules(
      loadDirs, config, frontendLoader(options.frontendPath, cancel, options.partBytes, only),
      cancel, onModule);
  auto loadTime = std::chrono::steady_clock::now() - started;
  if (cancel.IsCancelled()) {
    all.queue.Drop();
    pool.Join();
    if (!config.WriteToStdout) logger::PrintStdout("Analysis was stopped by user.\n");
    info("Analysis was stopped by user.");
    return AnalysisOutcome{.interrupted = true};
  }
  for (const modulePackages& module : kept) {
    printModuleGoVersion(module.Pkgs);
    printParseError(module.Pkgs);
  }
  if (loaded.error != nullptr) {
    all.queue.Drop();
    pool.Join();
    return AnalysisOutcome{loaded.error};
  }
  info("Stopped the project parsing.");
  std::string loadedText = "Analysis context loaded in " + elapsedText(loadTime) + ".";
  if (printing) logger::PrintStdout(loadedText + "\n");
  info(loadedText);
  AllAnalyses done = finish(all, pool, config, cancel, &cached.units);
  if (!done.interrupted && done.error == nullptr && !cancel.IsCancelled()) {
    saveResult(cached, done.result, found.dirs, factsOfRun(cached.units, all, found.dirs, config));
  }
  return done;
}

}  // namespace

AllAnalyses runAllAnalyses(const std::vector<modulePackages>& loaded, const config::Config& config,
                           const RuleSource& rules, const CancelToken& cancel) {
  keepLoadedModulesAlive(loaded);
  analyses all;
  all.Add(buildJobs(loaded, config, precomputeAll(loaded)), 0, config);
  workerPool pool(std::min(all.jobs, workerCount(config)), all.queue, config, rules, cancel,
                  all.state, all.progress);
  return finish(all, pool, config, cancel);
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
  if (config.WriteToStdout) {
    std::string failure = processCancelAnalysisMarkerInStdIn([cancel] {
      info("The analysis was cancelled by a request on standard input.");
      cancel->Cancel();
    });
    if (!failure.empty()) {
      logger::CommonLogger().Error("The reader of cancel requests could not start: " + failure);
    }
  }
  processInterruptSignal();

  if (std::optional<AnalysisOutcome> refused = checkReportPath(config)) return *refused;
  RuleSource rules = options.rules ? options.rules : EnabledRules(config);
  std::variant<AnalysisOutcome, AllAnalyses> run =
      analyzeWhileLoading(config, options, rules, *cancel);
  if (AnalysisOutcome* ended = std::get_if<AnalysisOutcome>(&run)) return *ended;
  AllAnalyses all = std::move(std::get<AllAnalyses>(run));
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
  RunOptions options{frontendPath().value_or(FrontendExecutableName), nullptr};
  options.useResultCache = true;
  return RunAnalysisWith(options);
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
