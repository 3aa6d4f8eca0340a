// The report commands suppress and filter-suppressed: their arguments and
// flags, checked and recorded for the suppression commands that run them.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "analyzer/analyzerCli/command_context.h"
#include "analyzer/analyzerCli/report_flags.h"

namespace quarlo::analyzerCli {

// suppressCommand registers suppress on a root command.
class suppressCommand {
 public:
  suppressCommand(CLI::App& root, const std::string& version, commandContext& context);
  suppressCommand(const suppressCommand&) = delete;
  suppressCommand& operator=(const suppressCommand&) = delete;

 private:
  void run();
  // validate checks the given flags and the reports and fills flags.
  analyzerErrors::Error validate(SupressionCliFlags& flags) const;

  commandContext& context_;
  std::vector<std::string> reports_;
  std::string output_;
  std::vector<std::string> filters_;
  CLI::Option* outputOption_ = nullptr;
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
  // validate checks the suppress files, the report and the output and fills flags.
  analyzerErrors::Error validate(FilterSuppressedCliFlags& flags) const;

  commandContext& context_;
  std::vector<std::string> positionals_;
  std::string output_;
  std::vector<std::string> suppressFiles_;
  CLI::Option* outputOption_ = nullptr;
  CLI::Option* suppressFilesOption_ = nullptr;
};

}  // namespace quarlo::analyzerCli
