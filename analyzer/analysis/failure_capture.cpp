/*
 * Builds a walk's starting context from a file's bytes and turns the two kinds of failure, an
 * unreadable file and a failing rule, into a FileResult. OpenFileContext runs first and reports an
 * unreadable file through UnreadableFile instead of filling ctx. ReportCriticalFailure later takes
 * the diagnostics the context has gathered.
 */
#include "analyzer/analysis/failure_capture.h"

#include <memory>
#include <utility>

#include "analyzer/analyzerErrors/kind_constructors.h"
#include "analyzer/logger/logger.h"
#include "analyzer/logger/stderr.h"

namespace quarlo::analysis {

FileResult UnreadableFile(const std::string& fileName, analyzerErrors::Error readError) {
  return {{UnreadableFileRecord(fileName)},
          analyzerErrors::NewPartialAnalysisError(fileName, std::move(readError))};
}

bool OpenFileContext(const gomodel::token::FileSet& fset, const gomodel::types::Info* typesInfo,
                     const std::string& fileName, const precompute::Info* precomputed,
                     const SourceFile* source, RuleContext& ctx, FileResult& unreadable) {
  // read is declared here, not inside the if, because source may point at it until the bytes are
  // taken below.
  SourceFile read;
  if (source == nullptr) {
    read = ReadSourceFile(fileName);
    source = &read;
  }
  if (source->error != nullptr) {
    unreadable = UnreadableFile(fileName, source->error);
    return false;
  }
  ctx.Fset = &fset;
  ctx.FileName = fileName;
  ctx.TypesInfo = typesInfo;
  // Only bytes read in this call are moved out, as read is local; a source given by the caller is
  // read through its const pointer and left as it was.
  ctx.FileSrc = source == &read ? std::move(read.bytes) : source->bytes;
  ctx.Precomputed = precomputed;
  return true;
}

FileResult ReportCriticalFailure(RuleContext& ctx, const AnalyzerRuleError& failure) {
  std::string text = failure.Error() + "\nTrace:\n" + failure.Trace() + "\n";
  logger::PrintStderr(text + "\n");
  logger::CommonLogger().Error(text);

  FileResult result;
  // The warnings raised before the failure are kept, and the V082 record is appended after them.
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
