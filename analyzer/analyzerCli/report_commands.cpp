#include "analyzer/analyzerCli/report_commands.h"

#include "analyzer/analyzerCli/help_formatter.h"
#include "analyzer/analyzerCli/suppress_help.h"

namespace quarlo::analyzerCli {

namespace help = suppressHelp;

suppressCommand::suppressCommand(CLI::App& root, const std::string& version,
                                 commandContext& context)
    : context_(context) {
  CLI::App* command = addCommand(root, std::string(kModeSuppress), version);
  command->add_option("<log>", reports_, "")->type_name("");
  command->add_option("-o,--output", output_, help::kOutput)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // Filters hold commas of their own (":1,3"), so each value is one filter.
  filterOption_ = command->add_option("-f,--filter", filters_, help::kFilter)
                      ->allow_extra_args(false)
                      ->group(kHiddenGroup);
  command->callback([this] { run(); });
}

void suppressCommand::run() {
  context_.result.Mode = kModeSuppress;
  SupressionCliFlags& flags = context_.result.Suppress;
  flags.ReportPaths = reports_;
  flags.OutputPath = output_;
  if (wasGiven(filterOption_)) flags.FilterTexts = filters_;
}

filterSuppressedCommand::filterSuppressedCommand(CLI::App& root, const std::string& version,
                                                 commandContext& context)
    : context_(context) {
  CLI::App* command = addCommand(root, std::string(kModeFilterSuppressed), version);
  command->group("");
  command->add_option("path", positionals_, help::kReportPath)->type_name("");
  command->add_option("-o,--output", output_, help::kFilteredOutput)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command->add_option("-s,--suppress-files", suppressFiles_, help::kSuppressFiles)
      ->delimiter(',')
      ->allow_extra_args(false);
  command->callback([this] { run(); });
}

void filterSuppressedCommand::run() {
  context_.result.Mode = kModeFilterSuppressed;
  FilterSuppressedCliFlags& flags = context_.result.FilterSuppressed;
  // Arguments after the report are ignored.
  flags.ReportPath = positionals_.empty() ? "" : positionals_.front();
  flags.OutputPath = output_;
  flags.SuppressFiles = suppressFiles_;
}

}  // namespace quarlo::analyzerCli
