// What the command actions of one parse share.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "analyzer/analyzerCli/files.h"
#include "analyzer/analyzerCli/parse_cli_flags.h"
#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::analyzerCli {

// commandContext is where the actions record their results and the first
// error of the parse, and the working directory they resolve paths against.
struct commandContext {
  ParsedCommandLine& result;
  WorkingDirectory workingDir;
  analyzerErrors::Error error;
};

// addCommand adds a command to root with the help and version flags that every
// command of the tree carries.
CLI::App* addCommand(CLI::App& root, const std::string& name, const std::string& version);

// chosenCommand returns the command named on the command line, or root.
const CLI::App& chosenCommand(const CLI::App& root);

// wasGiven reports whether the option appeared on the command line.
inline bool wasGiven(const CLI::Option* option) { return option->count() > 0; }

}  // namespace quarlo::analyzerCli
