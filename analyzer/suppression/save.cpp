/*
 * Sends both kinds of document to the shared report output code: a suppress file is encoded here
 * first, and a report is handed over as it is.
 */
#include "analyzer/suppression/save.h"

#include "analyzer/report/document_output.h"

namespace quarlo::suppression {

analyzerErrors::Error save(const std::string& path, const SuppressionFile& document) {
  return report::WriteDocument(path, encodeSuppressionFile(document));
}

analyzerErrors::Error save(const std::string& path, const report::JsonReport& document) {
  return report::SaveReport(path, document);
}

}  // namespace quarlo::suppression
