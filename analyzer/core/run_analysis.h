// The analysis run of the analyze command: loading, jobs, workers, the output
// step and the report.
#pragma once

#include <string>
#include <vector>

#include "analyzer/analysis/diagnostic.h"
#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/cache/entry.h"
#include "analyzer/config/config.h"
#include "analyzer/core/cancel.h"
#include "analyzer/core/load_modules.h"
#include "analyzer/core/worker.h"

namespace quarlo::core {

// AnalysisOutcome is what a run reports back to the entry point.
struct AnalysisOutcome {
  analyzerErrors::Error error;  // possibly an aggregate of many; nullptr on success
  bool hasAnyWarnings = false;  // whether any diagnostic was collected for the report
  // Whether the run was cancelled before every file was analysed: during
  // loading (no report) or during the analysis (a report marked interrupted).
  bool interrupted = false;
  // Whether a report was written, to Config.AnalysisOutput as the run left it.
  bool reportWritten = false;
};

// RunOptions says where the pieces of a run come from.
struct RunOptions {
  std::string frontendPath;                // the Go front end that loads the modules
  RuleSource rules;                        // empty: the registry's rules that Config.Rules enables
  int64_t partBytes = kFrontendPartBytes;  // how much Go source the front end loads at a time
  // Whether the run may take its result from the result cache and leave one
  // there (Config still decides where, or whether at all). Off for runs
  // inside tests, so that they never share the user's cache; the key could
  // not see rules given above either.
  bool useResultCache = false;
};

// RunAnalysis runs the analysis that the process-wide Config describes, with
// the front end installed beside the executable. Call it once, from the main
// thread. Each part of a module is analysed as soon as it has been read and
// released when its last job is done; an analysis thread abandoned after a
// time-out keeps its part alive. End the process with ExitProcess rather
// than by returning from main, which would destroy what such a thread may
// still be using.
AnalysisOutcome RunAnalysis();

// RunAnalysisWith is RunAnalysis with the pieces given.
AnalysisOutcome RunAnalysisWith(const RunOptions& options);

// AllAnalyses is the outcome of runAllAnalyses.
struct AllAnalyses {
  // The diagnostics that passed the output step, file by file in job order,
  // the project-level ones last.
  std::vector<analysis::Diagnostic> diagnostics;
  analyzerErrors::Error error;
  bool interrupted = false;  // cancelled while some job was not yet started
  cache::Entry result;       // what the result cache keeps of the run
};

// runAllAnalyses builds the jobs of loaded, analyses them on at most
// config.AnalysisThreads workers and collects their diagnostics, followed by
// the project-level ones. Once cancel is set, jobs not yet started are dropped.
AllAnalyses runAllAnalyses(const std::vector<modulePackages>& loaded, const config::Config& config,
                           const RuleSource& rules, const CancelToken& cancel);

// keepLoadedModulesAlive holds the modules until the process ends.
void keepLoadedModulesAlive(const std::vector<modulePackages>& modules);

// ExitProcess flushes standard output and standard error and ends the process
// with code at once, without joining or destroying anything that an abandoned
// analysis thread may still be using.
[[noreturn]] void ExitProcess(int code);

}  // namespace quarlo::core
