// What both walks of a file share at their start and at a failure: reading
// the file into a fresh context, and the per-file failure capture, which
// turns a failing rule into a message on standard error and in the log, a
// V082 record and an AnalyzerPanicError, keeping the warnings raised before.
#pragma once

#include <string>

#include "analyzer/analysis/analysis_results.h"
#include "analyzer/analysis/context.h"
#include "analyzer/analysis/source_file.h"

namespace quarlo::gomodel::types {
struct Info;
}  // namespace quarlo::gomodel::types

namespace quarlo::analysis {

// UnreadableFile is what a walk reports for a file that it cannot read: the
// V081 record and a PartialAnalysisError around readError.
FileResult UnreadableFile(const std::string& fileName, analyzerErrors::Error readError);

// OpenFileContext fills ctx, a fresh context, with fileName's bytes and the
// other fields as given. The bytes are source when it is not nullptr (the
// file as the caller read it already), else read from disk. When the file
// could not be read it returns false and sets unreadable to the V081 record
// and the PartialAnalysisError.
bool OpenFileContext(const gomodel::token::FileSet& fset, const gomodel::types::Info* typesInfo,
                     const std::string& fileName, const precompute::Info* precomputed,
                     const SourceFile* source, RuleContext& ctx, FileResult& unreadable);

// ReportCriticalFailure prints and logs failure with its trace and returns
// the file's diagnostics so far, the V082 record at the failure's line and an
// AnalyzerPanicError around failure.
FileResult ReportCriticalFailure(RuleContext& ctx, const AnalyzerRuleError& failure);

// FailureOutsideAnyVisit is the failure of code that runs outside a node's
// or function's visit (a callback, a program visit): no node, line 0, what
// as its text and trace saying where it ran.
AnalyzerRuleError FailureOutsideAnyVisit(const std::string& what, std::string trace);

}  // namespace quarlo::analysis
