/*
 * Runs the two suppression commands. ApplySuppression first loads the entries already in the
 * output suppress file. It then collects the warnings of every report in the given order, filters
 * them and turns them into keys. It merges those keys into the loaded entries, sorts and saves the
 * result, and prints a summary unless output is standard output. FilterReportBySuppressFiles reads
 * one report, removes the warnings that the suppress files list, and saves what is left. Each
 * command stops at its first failure and returns it as a suppression error.
 */
#include "analyzer/suppression/report_commands.h"

#include <filesystem>
#include <set>
#include <utility>

#include "analyzer/analyzerErrors/kind_constructors.h"
#include "analyzer/logger/stdout.h"
#include "analyzer/report/report_reader.h"
#include "analyzer/suppression/apply.h"
#include "analyzer/suppression/filter_match.h"
#include "analyzer/suppression/reader.h"
#include "analyzer/suppression/save.h"
#include "analyzer/suppression/warning_keys.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::suppression {
namespace {

// The path argument that selects standard input or standard output instead of a named file.
constexpr const char* kStandardStream = "-";

// ReportRead is a report as read, or the report-reading error that stopped it.
struct ReportRead {
  report::JsonReport report;
  analyzerErrors::SuppressionError error;
};

// readReport reads one report, wrapping a failure in the report-reading error.
ReportRead readReport(const std::string& path) {
  report::JsonReportResult read = report::ReadJSONReport(path);
  // On failure the report is left default-constructed and the error keeps the path, so the message
  // names the report that could not be read.
  if (read.error != nullptr) return {{}, analyzerErrors::NewReportReadingError(path, read.error)};
  return {std::move(read.report), nullptr};
}

// readExistingEntries puts the entries of the suppress file at output, when
// one exists, into entries.
analyzerErrors::SuppressionError readExistingEntries(const std::string& output,
                                                     std::set<SuppressedWarning>& entries) {
  // Standard output holds nothing to read back, so writing to "-" starts from an empty set.
  if (output == kStandardStream) return nullptr;
  std::error_code ec;
  // A path that cannot be examined is read anyway, so that the failure is
  // reported rather than the file silently replaced.
  if (!std::filesystem::exists(output, ec) && !ec) return nullptr;
  // A malformed existing file ends the command here, before any report is read or anything is
  // written, so the file is left as it was.
  ReadResult read = readSuppressionFile(output);
  if (read.error != nullptr) return read.error;
  // Inserting into a set keeps one copy of entries that compare equal, so an entry present both in
  // the file and among the new keys is written once.
  entries.insert(read.file->warnings.begin(), read.file->warnings.end());
  return nullptr;
}

}  // namespace

ApplySuppressionResult ApplySuppression(
    const std::vector<std::string>& reportPaths, const std::string& output,
    const std::optional<std::vector<SuppressionFileFilter>>& filters) {
  // The mute comes before any reading, so no message from the run can mix into the document
  // written to standard output.
  if (output == kStandardStream) logger::MuteStdout();
  std::set<SuppressedWarning> entries;
  if (auto err = readExistingEntries(output, entries)) return {false, err};

  std::vector<report::JsonWarning> warnings;
  for (const std::string& path : reportPaths) {
    ReportRead read = readReport(path);
    if (read.error != nullptr) return {false, std::move(read.error)};
    // A report without a warnings array adds nothing and is not an error.
    if (!read.report.warnings) continue;
    for (report::JsonWarning& w : *read.report.warnings) warnings.push_back(std::move(w));
  }
  // The filters run once over the warnings of all reports together, after every report has been
  // read.
  warnings = applyFilter(std::move(warnings), filters);

  JsonWarningKeys keys = jsonWarningsToSuppressedWarnings(warnings);
  // Only the keys are used; the indices of the warnings behind each key are not needed here.
  for (const auto& [key, indices] : keys.byKey) entries.insert(key);

  SuppressionFile document;
  document.warnings.assign(entries.begin(), entries.end());
  // Sorting gives the file one fixed order, so a second run with the same reports writes the same
  // bytes.
  sortSupressedWarnings(document.warnings);
  if (analyzerErrors::Error err = save(output, document)) {
    return {false, analyzerErrors::NewSuppressFileSavingError(std::move(err))};
  }
  if (output != kStandardStream) {
    // For two warnings where one has no line hashes, excluded is 0 and skipped is 1, so total is
    // 2, suppressed is 1 and the line reads "1/2".
    size_t total = warnings.size() - keys.excluded;
    size_t suppressed = total - keys.skipped;
    logger::PrintStdout(
        std::to_string(suppressed) + "/" + std::to_string(total) +
        " warnings have been suppressed to a file: " + gomodel::strconv::Quote(output) + ".\n");
  }
  // The summary is printed only after a successful save, so a failed run prints nothing.
  return {keys.skipped == 0, nullptr};
}

analyzerErrors::SuppressionError FilterReportBySuppressFiles(
    const std::string& reportPath, const std::string& output,
    const std::vector<std::string>& suppressFiles) {
  ReportRead read = readReport(reportPath);
  if (read.error != nullptr) return std::move(read.error);
  if (read.report.warnings) {
    // A suppress file that cannot be read ends the command before anything is saved, so output is
    // never created or changed in that case.
    if (auto err = filterJsonWarnings(*read.report.warnings, suppressFiles)) return err;
  }
  if (analyzerErrors::Error err = save(output, read.report)) {
    return analyzerErrors::NewFilteredReportSavingError(std::move(err));
  }
  return nullptr;
}

}  // namespace quarlo::suppression
