// Project loading: from a project directory to loaded, type-checked modules.
//
// The analysis run calls, in this order: findGoModules, checkGoVersion,
// (with keep-intermediate-files) logGoEnvironment, loadModules, and for each
// loaded module (with keep-intermediate-files) printModuleGoVersion and
// printParseError.
#pragma once

#include <optional>
#include <string>

#include "analyzer/core/go_tool.h"
#include "analyzer/core/go_version.h"
#include "analyzer/core/load_modules.h"
#include "analyzer/core/modules.h"
#include "analyzer/core/package_errors.h"

namespace quarlo::core {

// FrontendExecutableName is the file name of the Go front end.
inline constexpr const char* FrontendExecutableName = "quarlo-golang-frontend";

// frontendPath returns the path of the front end that is installed beside the
// running executable, or nothing when that executable cannot be located.
std::optional<std::string> frontendPath();

// executableName returns the file name of the running executable, as a
// command line names it, or "quarlo-golang" when it cannot be located.
std::string executableName();

}  // namespace quarlo::core
