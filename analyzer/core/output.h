// The output step: each file's diagnostics join the run's collection in one
// locked step, so that the diagnostics of two files never interleave.
#pragma once

#include <mutex>
#include <vector>

#include "analyzer/analysis/diagnostic.h"
#include "analyzer/communication/jsonRpc.h"
#include "analyzer/config/config.h"

namespace quarlo::core {

// OutputDiagnostics applies config.SuppressFiles to diagnostics under runLock,
// removing the suppressed ones, and appends the rest, in order, to
// allDiagnostics, dropping those of level 3 when config.NoNoise is set. In
// the IDE mode (config.WriteToStdout) the suppressed ones are marked instead,
// and every diagnostic that passes is sent on ideStream as a warning
// notification rather than collected; ideStream must then be given.
void OutputDiagnostics(std::mutex& runLock, std::vector<analysis::Diagnostic> diagnostics,
                       std::vector<analysis::Diagnostic>& allDiagnostics,
                       const config::Config& config,
                       communication::MessageWriter* ideStream = nullptr);

}  // namespace quarlo::core
