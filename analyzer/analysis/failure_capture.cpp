#include "analyzer/analysis/failure_capture.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "analyzer/analyzerErrors/kind_constructors.h"
#include "analyzer/logger/logger.h"

namespace quarlo::analysis {

FileResult ReportCriticalFailure(RuleContext& ctx, const AnalyzerRuleError& failure) {
  std::string text = failure.Error() + "\nTrace:\n" + failure.Trace() + "\n";
  std::string line = text + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  logger::CommonLogger().Error(text);

  FileResult result;
  result.diagnostics = std::move(ctx.MutableDiagnostics());
  result.diagnostics.push_back(CriticalErrorRecord(ctx.FileName, failure.Line()));
  result.error =
      analyzerErrors::NewAnalyzerPanicError(std::make_shared<AnalyzerRuleError>(failure));
  return result;
}

AnalyzerRuleError FailureOutsideAnyVisit(const std::string& what, std::string trace) {
  return AnalyzerRuleError(nullptr, what, 0, std::move(trace));
}

}  // namespace quarlo::analysis
