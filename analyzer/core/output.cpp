/*
 * Merges one file's diagnostics into the run's results under a shared lock. Suppression files are
 * applied first, then the no-noise filter. Each remaining diagnostic is either appended to the
 * collection or, when writing to stdout with an IDE stream, encoded as a warning notification;
 * those are sent together in one batch.
 */
#include "analyzer/core/output.h"

#include <string>
#include <utility>

#include "analyzer/report/rawJson.h"
#include "analyzer/suppression/apply.h"

namespace quarlo::core {

namespace {

// kLeastCertainLevel is the level that the no-noise setting drops.
constexpr int kLeastCertainLevel = 3;

}  // namespace

void OutputDiagnostics(std::mutex& runLock, std::vector<analysis::Diagnostic> diagnostics,
                       std::vector<analysis::Diagnostic>& allDiagnostics,
                       const config::Config& config, communication::MessageWriter* ideStream) {
  // The lock is held through suppression and the send, so the output of two calls never
  // interleaves.
  std::lock_guard lock(runLock);
  if (!diagnostics.empty()) {
    suppression::FilterOrMarkDiags(diagnostics, config.SuppressFiles,
                                   /*markingInsteadFiltering=*/config.WriteToStdout);
  }
  // Without a stream, the IDE mode still collects into allDiagnostics.
  bool streaming = config.WriteToStdout && ideStream != nullptr;
  std::vector<std::string> warnings;  // the IDE's, sent together
  for (analysis::Diagnostic& diagnostic : diagnostics) {
    if (config.NoNoise && diagnostic.Level == kLeastCertainLevel) continue;
    if (streaming) {
      warnings.push_back(
          communication::MarshalWarning(report::GetRawJsonLog(config.SourceTreeRoot, diagnostic)));
      continue;
    }
    allDiagnostics.push_back(std::move(diagnostic));
  }
  if (!warnings.empty()) ideStream->WriteMessages(std::move(warnings));
}

}  // namespace quarlo::core
