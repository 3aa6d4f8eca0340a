// The analysis of one file: the walks with fresh rule instances, with or
// without the per-file time limit.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "analyzer/analysis/analysis_results.h"
#include "analyzer/analysis/rule.h"
#include "analyzer/config/config.h"
#include "analyzer/core/jobs.h"

namespace quarlo::core {

// RuleSource makes a fresh set of rule instances, in registry order, for one
// walk. It must be safe to call from several threads at once.
using RuleSource = std::function<std::vector<std::unique_ptr<analysis::Rule>>()>;

// EnabledRules is the RuleSource of config: the registry's rules that
// config.Rules enables.
RuleSource EnabledRules(const config::Config& config);

// analyzeFile runs the syntax walk and then the SSA walk of job, each with
// fresh instances from rules, and returns the syntax walk's diagnostics
// followed by the SSA walk's, with both walks' errors. It never throws.
analysis::FileResult analyzeFile(const fileJob& job, const RuleSource& rules);

// AnalyzeFileWithoutTimeout analyses job on the calling thread.
analysis::FileResult AnalyzeFileWithoutTimeout(const fileJob& job, const RuleSource& rules);

// AnalyzeFileWithTimeout analyses job on a second thread and waits at most
// timeout for it. In time, the file's diagnostics are appended to out and its
// error returned. Too late, out gets one V083 record, a TimeoutAnalysisError
// is returned and the second thread is abandoned: it runs on with its own
// copies of job and rules and its result is dropped.
analyzerErrors::Error AnalyzeFileWithTimeout(std::vector<analysis::Diagnostic>& out,
                                             std::chrono::nanoseconds timeout, const fileJob& job,
                                             RuleSource rules);

}  // namespace quarlo::core
