// The per-file failure capture that both walks share: a failing rule becomes
// a message on standard error and in the log, a V082 record and an
// AnalyzerPanicError, and the warnings raised before it are kept.
#pragma once

#include <string>

#include "analyzer/analysis/analysis_results.h"
#include "analyzer/analysis/context.h"

namespace quarlo::analysis {

// ReportCriticalFailure prints and logs failure with its trace and returns
// the file's diagnostics so far, the V082 record at the failure's line and an
// AnalyzerPanicError around failure.
FileResult ReportCriticalFailure(RuleContext& ctx, const AnalyzerRuleError& failure);

// FailureOutsideAnyVisit is the failure of code that runs outside a node's
// or function's visit (a callback, a program visit): no node, line 0, what
// as its text and trace saying where it ran.
AnalyzerRuleError FailureOutsideAnyVisit(const std::string& what, std::string trace);

}  // namespace quarlo::analysis
