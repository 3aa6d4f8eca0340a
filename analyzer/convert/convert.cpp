/*
 * Implements ConvertReport: load the report, render it with the writer the Format picks, and write
 * the document, mapping each failure to its own error kind.
 */
#include "analyzer/convert/convert.h"

#include "analyzer/analyzerErrors/kind_constructors.h"
#include "analyzer/convert/html_format.h"
#include "analyzer/convert/report_input.h"
#include "analyzer/convert/sarif_format.h"
#include "analyzer/convert/text_format.h"
#include "analyzer/report/document_output.h"

namespace quarlo::convert {
namespace {

// Tool name handed to the SARIF writer together with the caller's version.
constexpr std::string_view kToolName = "quarlo-golang";

std::string render(const report::JsonReport& report, Format format, const ConvertOptions& options) {
  switch (format) {
    case Format::kText:
      return RenderText(report, options.workingDir);
    case Format::kSarif:
      return RenderSarif(report, options.workingDir, {kToolName, options.toolVersion});
    case Format::kHtml:
      return RenderHtml(report, options.workingDir);
  }
  // Reached only if format holds a value outside the three cases; the empty document is then
  // written.
  return "";
}

}  // namespace

analyzerErrors::KindErrorPtr ConvertReport(const std::string& reportPath, const std::string& output,
                                           Format format, const ConvertOptions& options) {
  LoadedReport loaded = LoadReport(reportPath);
  if (loaded.error != nullptr) {
    return analyzerErrors::NewReportReadingError(reportPath, loaded.error);
  }
  std::string document = render(loaded.report, format, options);
  // The error is tested as the condition and lives only in this branch, where it is moved into the
  // saving-kind error.
  if (analyzerErrors::Error err = report::WriteDocument(output, document)) {
    return analyzerErrors::NewConvertedReportSavingError(std::move(err));
  }
  return nullptr;
}

}  // namespace quarlo::convert
