// The convert command: its argument and flags, checked and recorded for the
// conversion that main runs.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "analyzer/analyzerCli/command_context.h"
#include "analyzer/analyzerCli/report_flags.h"

namespace quarlo::analyzerCli {

// convertCommand registers convert on a root command.
class convertCommand {
 public:
  convertCommand(CLI::App& root, const std::string& version, commandContext& context);
  convertCommand(const convertCommand&) = delete;
  convertCommand& operator=(const convertCommand&) = delete;

 private:
  void run();
  // validate checks the report, the format and the output and fills flags.
  analyzerErrors::Error validate(ConvertCliFlags& flags) const;
  analyzerErrors::Error validateOutput(const std::string& reportPath, std::string& output) const;

  commandContext& context_;
  std::vector<std::string> positionals_;
  std::string format_;
  std::string output_;
  CLI::Option* formatOption_ = nullptr;
  CLI::Option* outputOption_ = nullptr;
};

}  // namespace quarlo::analyzerCli
