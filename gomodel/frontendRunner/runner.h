// Running the Go front end on one module directory and reading its snapshot
// into the C++ model while it is being written.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors/error.h"
#include "base/process/cancel_token.h"
#include "gomodel/packages/packages.h"
#include "gomodel/snapshot/reader.h"

namespace quarlo::gomodel::frontendRunner {

// CancelToken stops a load; callers of LoadModule name it through the runner.
using base::process::CancelToken;

// LoadResult is the outcome of LoadModule: a module, or an error (never both).
struct LoadResult {
  std::unique_ptr<packages::LoadedModule> Module;
  base::errors::Error Err;
};

// LogLineFunc receives one line of the front end's standard error, without its
// line end and without the mark that starts the lines of the loader's log; a
// line is cut after 64 KiB. It is called on a thread of LoadModule, one line
// at a time.
using LogLineFunc = std::function<void(std::string_view line)>;

// LoadModule starts the front end at frontendPath (no shell, no PATH lookup)
// with the arguments "load" and moduleDir, and reads the snapshot it writes.
// When cancel is set the front end is asked to stop (its standard input is
// closed and it gets SIGTERM, then SIGKILL after a grace period) and the
// result is an error. A front end that exits with another status than 0, or
// is killed, gives an error that quotes its last message of its own on
// standard error (the loader's log left out) as base::process::ToolMessage
// does: whole up to a bound, control characters escaped.
LoadResult LoadModule(const std::string& frontendPath, const std::string& moduleDir,
                      const CancelToken& cancel, LogLineFunc onLogLine);

// PartsResult is the outcome of LoadModuleParts: the parts of a module, in
// the order the front end wrote them, or an error (never both).
struct PartsResult {
  std::vector<std::unique_ptr<packages::LoadedModule>> Parts;
  base::errors::Error Err;
};

// PartFunc receives one part of a module as soon as it has been read.
using PartFunc = std::function<void(std::unique_ptr<packages::LoadedModule> part)>;

// LoadModuleParts is LoadModule for a module that the front end loads in
// parts of about partBytes of Go source each (0: one part), so that it holds
// one part at a time. Every part is a model of its own: a package and its
// tests are in one part, and a part sees the packages of the others as
// imports, through their types alone. With onPart, each part goes to it as
// soon as it has been read, on the calling thread, and the result holds
// none; when the stream fails later, the parts handed over stay valid and
// the error comes all the same. With only, the front end loads just the
// packages of those directories (relative to moduleDir, "." for its own),
// with their tests. The parts are read with options.
PartsResult LoadModuleParts(const std::string& frontendPath, const std::string& moduleDir,
                            int64_t partBytes, const CancelToken& cancel, LogLineFunc onLogLine,
                            const PartFunc& onPart = nullptr,
                            const std::vector<std::string>* only = nullptr,
                            const snapshot::ReadOptions& options = {});

}  // namespace quarlo::gomodel::frontendRunner
