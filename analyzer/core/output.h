// The output step: each file's diagnostics join the run's collection in one
// locked step, so that the diagnostics of two files never interleave.
#pragma once

#include <mutex>
#include <vector>

#include "analyzer/analysis/diagnostic.h"
#include "analyzer/config/config.h"

namespace quarlo::core {

// OutputDiagnostics applies config.SuppressFiles to diagnostics under runLock,
// removing the suppressed ones (in the IDE mode, config.WriteToStdout, marking
// them instead), and appends the rest, in order, to allDiagnostics, dropping
// those of level 3 when config.NoNoise is set.
void OutputDiagnostics(std::mutex& runLock, std::vector<analysis::Diagnostic> diagnostics,
                       std::vector<analysis::Diagnostic>& allDiagnostics,
                       const config::Config& config);

}  // namespace quarlo::core
