/*
 * Builds each fixed-message error kind through NewKindError, so each constructor only picks a
 * kind, a message and an optional cause. Paths in messages take one of two renderings.
 * base::display::Escape is used for analysed files: it escapes control and invalid bytes and adds
 * no quotes. Go-style quoting is used for report and suppress file paths and wraps them in quotes.
 * Several constructors share one kind, and so one exit code, differing only in the message.
 */
#include "analyzer/analyzerErrors/kind_constructors.h"

#include <utility>

#include "base/display/escape.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::analyzerErrors {
namespace {

// NewReportReadingError recognises both spellings of standard input and names stdin instead of
// quoting the path.
constexpr char kStdinPath[] = "-";
constexpr char kStdinDevice[] = "/dev/stdin";

}  // namespace

KindErrorPtr NewAllRulesDisabledError() {
  return NewKindError(ErrorKind::AllRulesDisabled, "All rules have been disabled.");
}

KindErrorPtr NewGoIsNotInPathError(Error cause) {
  return NewKindError(
      ErrorKind::GoIsNotInPathError,
      "Go path was not found in $PATH. The project cannot be analyzed. Internal error(s)",
      std::move(cause));
}

KindErrorPtr NewAnalyzerPanicError(Error cause) {
  return NewKindError(ErrorKind::AnalyzerPanicError, "Critical error was accured.",
                      std::move(cause));
}

// A reason outside the three enumerators leaves the message empty, which the kind error renders as
// "unexpected error". With no cause, the NoGoModFiles reason renders as just "Failed to find
// go.mod files".
KindErrorPtr NewNoFilesToAnalyzeError(NothingToAnalyze reason, Error cause) {
  std::string message;
  switch (reason) {
    case NothingToAnalyze::NoGoModFiles:
      message = "Failed to find go.mod files";
      break;
    case NothingToAnalyze::PackagesNotLoaded:
      message = "Failed to load packages";
      break;
    case NothingToAnalyze::AllFilesExcluded:
      message = "All files have been excluded from the analysis.";
      break;
  }
  return NewKindError(ErrorKind::NoFilesToAnalyzeError, std::move(message), std::move(cause));
}

// With Escape the path stays on one line: a newline comes out as backslash-n and a stray 0xff byte
// as backslash-xff, with no quotes added. The read error becomes the cause printed after ':' and a
// line feed in the long text.
KindErrorPtr NewPartialAnalysisError(const std::string& path, Error readError) {
  return NewKindError(ErrorKind::PartialAnalysisError,
                      "Failed to read file: " + base::display::Escape(path), std::move(readError));
}

// No cause is attached, so the long and short texts are the same: the message followed by the
// escaped path.
KindErrorPtr NewTimeoutAnalysisError(const std::string& path) {
  return NewKindError(
      ErrorKind::TimeoutAnalysisError,
      "File cannot be processed. Analysis aborted by timeout. " + base::display::Escape(path));
}

KindErrorPtr NewDefaultPathDefiningError(Error cause) {
  return NewKindError(
      ErrorKind::Suppression_DefaultPathDefindingError,
      "An error occurred when defining the default path for saving the resulting file",
      std::move(cause));
}

// Only the exact strings "-" and "/dev/stdin" count as stdin; any other spelling is quoted like an
// ordinary path.
KindErrorPtr NewReportReadingError(const std::string& path, Error cause) {
  std::string message =
      path == kStdinPath || path == kStdinDevice
          ? "An error occurred when reading report from stdin"
          : "An error occurred when reading " + gomodel::strconv::Quote(path) + " report";
  return NewKindError(ErrorKind::Suppression_ReadingOrDecodingFileError, std::move(message),
                      std::move(cause));
}

KindErrorPtr NewSuppressFileReadingError(const std::string& path, Error cause) {
  return NewKindError(
      ErrorKind::Suppression_ReadingOrDecodingFileError,
      "An error occurred when reading " + gomodel::strconv::Quote(path) + " suppress file",
      std::move(cause));
}

// This and the next two saving constructors share Suppression_SaveFileError, so all three map to
// exit code 3.
KindErrorPtr NewFilteredReportSavingError(Error cause) {
  return NewKindError(ErrorKind::Suppression_SaveFileError,
                      "An error occurred when saving the filtered report", std::move(cause));
}

KindErrorPtr NewSuppressFileSavingError(Error cause) {
  return NewKindError(ErrorKind::Suppression_SaveFileError,
                      "An error occurred when saving the suppress file", std::move(cause));
}

KindErrorPtr NewConvertedReportSavingError(Error cause) {
  return NewKindError(ErrorKind::Suppression_SaveFileError,
                      "An error occurred when saving the converted report", std::move(cause));
}

}  // namespace quarlo::analyzerErrors
