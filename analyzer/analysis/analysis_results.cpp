/*
 * Builds the fail records that stand in the report for a file that could not be analysed. Each of
 * the three makers passes a fixed code and message to NewFailRecord, which fills only the rule,
 * the message and one position. Level, columns, hashes, CWE and SAST id keep their zero defaults.
 */
#include "analyzer/analysis/analysis_results.h"

#include <utility>

namespace quarlo::analysis {

Diagnostic NewFailRecord(std::string code, std::string message, std::string file, uint64_t line) {
  Diagnostic record;
  record.Rule = std::move(code);
  record.Message = std::move(message);
  Position position;
  position.File = std::move(file);
  position.StartLine = line;
  record.Positions.push_back(std::move(position));
  return record;
}

Diagnostic UnreadableFileRecord(std::string file) {
  return NewFailRecord(kUnreadableFileCode, "Unable to start the analysis on this file.",
                       std::move(file));
}

Diagnostic CriticalErrorRecord(std::string file, uint64_t line) {
  return NewFailRecord(kCriticalErrorCode, "A critical error had occurred.", std::move(file), line);
}

Diagnostic TimeoutRecord(std::string file) {
  return NewFailRecord(kTimeoutCode, "File cannot be processed. Analysis aborted by timeout.",
                       std::move(file));
}

}  // namespace quarlo::analysis
