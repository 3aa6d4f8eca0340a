// The `go` command as the analyzer uses it: found on PATH, asked about the
// module of a directory and about its environment.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/process/cancel_token.h"
#include "base/process/run_command.h"

namespace quarlo::core {

using base::process::CancelToken;
using base::process::CommandOutput;

// kToolTimeLimit bounds each run of `go` and of the front end's --version:
// far beyond what they take, short of waiting for ever on one that hangs.
inline constexpr std::chrono::minutes kToolTimeLimit{10};

// goListModule is one record of `go list -m -json`.
struct goListModule {
  std::string Path;
  bool Main = false;
  std::string Dir;
  std::string GoVersion;
  std::string GoMod;  // the path of the module's go.mod file
};

// lookGoPath returns the absolute path of the `go` executable found on PATH,
// or nothing. Relative PATH entries are ignored so that a `go` in the current
// directory is never run by accident.
std::optional<std::string> lookGoPath();

// runGo runs `go` (from PATH) with args in dir; a missing `go` is a failure.
// It is stopped when cancel is set or kToolTimeLimit passes.
CommandOutput runGo(const std::vector<std::string>& args, const std::string& dir,
                    const CancelToken& cancel);

// runGoList runs `go list -m -json` in dir (an absolute, clean path) and returns
// the listed module whose directory is dir. Nothing when go is missing, the
// command fails, or its output holds no usable record for dir.
std::optional<goListModule> runGoList(const std::string& dir, const CancelToken& cancel);

// decodeGoListOutput picks the record of dir out of the concatenated JSON
// objects that `go list -m -json` prints. A record that cannot be decoded ends
// the search with nothing, as the later records cannot be trusted either.
std::optional<goListModule> decodeGoListOutput(std::string_view output, const std::string& dir);

// readGoModFile describes the module whose go.mod lies in dir (absolute, clean)
// as `go mod edit -json` reads the file, or returns nothing. Unlike `go list`,
// `go mod edit` reads a go.mod that requires a newer Go than the installed
// toolchain, which is exactly the module that the version notice is about.
std::optional<goListModule> readGoModFile(const std::string& dir, const CancelToken& cancel);

// decodeGoModEdit turns the output of `go mod edit -json` for the go.mod file at
// goModPath into a record of the module in dir, or nothing when it is malformed.
std::optional<goListModule> decodeGoModEdit(std::string_view output, const std::string& dir,
                                            const std::string& goModPath);

// logGoEnvironment writes the output of `go env` in dir to the common log as
// one record, or "go env: %v" with the failure.
void logGoEnvironment(const std::string& dir, const CancelToken& cancel);

}  // namespace quarlo::core
