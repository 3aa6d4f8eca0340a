#include "analyzer/core/output.h"

#include <utility>

#include "analyzer/suppression/apply.h"

namespace quarlo::core {

namespace {

// kLeastCertainLevel is the level that the no-noise setting drops.
constexpr int kLeastCertainLevel = 3;

}  // namespace

void OutputDiagnostics(std::mutex& runLock, std::vector<analysis::Diagnostic> diagnostics,
                       std::vector<analysis::Diagnostic>& allDiagnostics,
                       const config::Config& config) {
  std::lock_guard lock(runLock);
  if (!diagnostics.empty()) {
    suppression::FilterOrMarkDiags(diagnostics, config.SuppressFiles,
                                   /*markingInsteadFiltering=*/config.WriteToStdout);
  }
  for (analysis::Diagnostic& diagnostic : diagnostics) {
    if (config.NoNoise && diagnostic.Level == kLeastCertainLevel) continue;
    allDiagnostics.push_back(std::move(diagnostic));
  }
}

}  // namespace quarlo::core
