// The run's cancellation token, shared process-wide by the loader, the
// workers, the progress reporter and the sources of cancellation.
#pragma once

#include <memory>

#include "base/process/cancel_token.h"

namespace quarlo::core {

using base::process::CancelToken;

// NewRunCancellation makes a fresh token the run's token and returns it.
std::shared_ptr<CancelToken> NewRunCancellation();

// RunCancelToken returns the run's token, or nullptr before the first run.
std::shared_ptr<CancelToken> RunCancelToken();

// CancelRun cancels the run's token, if there is one; calling it again has no effect.
void CancelRun();

// processInterruptSignal makes SIGINT and SIGTERM cancel the run instead of
// ending the process, so that its children are stopped and its closing lines
// printed: the first signal cancels, later ones find the run cancelled
// already. Installed once per process; later calls do nothing.
void processInterruptSignal();

}  // namespace quarlo::core
