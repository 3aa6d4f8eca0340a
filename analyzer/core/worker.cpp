#include "analyzer/core/worker.h"

#include <exception>
#include <future>
#include <system_error>
#include <thread>
#include <utility>

#include "analyzer/analysis/failure_capture.h"
#include "analyzer/analysis/source_file.h"
#include "analyzer/analysis/ssa_walker.h"
#include "analyzer/analysis/walker.h"
#include "analyzer/analyzerErrors/kind_constructors.h"
#include "analyzer/rules/registry.h"

namespace quarlo::core {
namespace {

using analysis::FileResult;

// kLongestWait bounds the time limit, so that a limit of centuries cannot
// overflow the clock and expire at once.
constexpr std::chrono::nanoseconds kLongestWait = std::chrono::hours(24 * 365 * 10);

// unexpectedFailure stands for a failure outside any rule, such as running out
// of memory while building the rule instances.
FileResult unexpectedFailure(const fileJob& job, const std::string& what) {
  FileResult result;
  result.diagnostics.push_back(analysis::CriticalErrorRecord(job.filename, 0));
  result.error = analyzerErrors::NewAnalyzerPanicError(
      analyzerErrors::NewError("the analysis of " + job.filename + " failed: " + what));
  return result;
}

// joinResults is first's diagnostics followed by second's, with both errors.
FileResult joinResults(FileResult first, FileResult second) {
  for (analysis::Diagnostic& d : second.diagnostics) first.diagnostics.push_back(std::move(d));
  if (first.error == nullptr) {
    first.error = second.error;
  } else if (second.error != nullptr) {
    first.error = analyzerErrors::JoinErrors({first.error, second.error});
  }
  return first;
}

// notLoaded is what the two walks report for a file that they cannot read,
// for a file that the loader could not read: neither walk has a tree to start on.
FileResult notLoaded(const fileJob& job) {
  return joinResults(analysis::UnreadableFile(job.filename, job.loadFailure),
                     analysis::UnreadableFile(job.filename, job.loadFailure));
}

}  // namespace

RuleSource EnabledRules(const config::Config& config) {
  return [ruleMap = config.Rules] { return rules::GetEnabledRules(ruleMap); };
}

FileResult analyzeFile(const fileJob& job, const RuleSource& rules) {
  try {
    if (job.loadFailure != nullptr) return notLoaded(job);
    if (job.syntax == nullptr || job.fset == nullptr) {
      return unexpectedFailure(job, "the job has no syntax tree");
    }
    // One read serves both walks; each still reports an unreadable file.
    analysis::SourceFile source = analysis::ReadSourceFile(job.filename);
    FileResult result = analysis::RunRules(*job.syntax, *job.fset, job.info, job.filename, rules(),
                                           job.precomputed.get(), &source);
    FileResult ssaResult =
        analysis::RunSsaRulesOnFile(job.ssaProg, job.ssaPkg, *job.fset, job.info, job.filename,
                                    job.ssaFns, rules(), job.precomputed.get(), &source);
    return joinResults(std::move(result), std::move(ssaResult));
  } catch (const std::exception& e) {
    return unexpectedFailure(job, e.what());
  } catch (...) {
    return unexpectedFailure(job, "unknown failure");
  }
}

FileResult AnalyzeFileWithoutTimeout(const fileJob& job, const RuleSource& rules) {
  return analyzeFile(job, rules);
}

analyzerErrors::Error AnalyzeFileWithTimeout(std::vector<analysis::Diagnostic>& out,
                                             std::chrono::nanoseconds timeout, const fileJob& job,
                                             RuleSource rules) {
  auto done = std::make_shared<std::promise<FileResult>>();
  std::future<FileResult> result = done->get_future();
  try {
    std::thread([done, job, rules] { done->set_value(analyzeFile(job, rules)); }).detach();
  } catch (const std::system_error&) {
    done->set_value(analyzeFile(job, rules));  // without a second thread there is no limit to keep
  }
  if (result.wait_for(std::min(timeout, kLongestWait)) == std::future_status::ready) {
    FileResult finished = result.get();
    for (analysis::Diagnostic& d : finished.diagnostics) out.push_back(std::move(d));
    return finished.error;
  }
  out.push_back(analysis::TimeoutRecord(job.filename));
  return analyzerErrors::NewTimeoutAnalysisError(job.filename);
}

}  // namespace quarlo::core
