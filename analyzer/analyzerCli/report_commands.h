// The report commands suppress and filter-suppressed: their arguments and
// flags as the parser takes them. The actions record the raw values; checking
// them is the business of the suppression commands that run them.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "analyzer/analyzerCli/command_context.h"

namespace quarlo::analyzerCli {

// suppressCommand registers suppress on a root command.
class suppressCommand {
 public:
  suppressCommand(CLI::App& root, const std::string& version, commandContext& context);
  suppressCommand(const suppressCommand&) = delete;
  suppressCommand& operator=(const suppressCommand&) = delete;

 private:
  void run();

  commandContext& context_;
  std::vector<std::string> reports_;
  std::string output_;
  std::vector<std::string> filters_;
  CLI::Option* filterOption_ = nullptr;
};

// filterSuppressedCommand registers the hidden filter-suppressed command.
class filterSuppressedCommand {
 public:
  filterSuppressedCommand(CLI::App& root, const std::string& version, commandContext& context);
  filterSuppressedCommand(const filterSuppressedCommand&) = delete;
  filterSuppressedCommand& operator=(const filterSuppressedCommand&) = delete;

 private:
  void run();

  commandContext& context_;
  std::vector<std::string> positionals_;
  std::string output_;
  std::vector<std::string> suppressFiles_;
};

}  // namespace quarlo::analyzerCli
