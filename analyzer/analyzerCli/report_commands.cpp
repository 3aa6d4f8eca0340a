/*
 * Registers the suppress and filter-suppressed subcommands on a CLI11 root app and turns their
 * parsed values into flag structs on the shared command context. Each constructor binds options to
 * member fields and sets a callback. When the subcommand is chosen, run records the mode, then
 * validate fills a fresh flags struct, and either that struct or the first error is stored in the
 * context. The options write into the members, so the command objects must outlive parsing.
 */
#include "analyzer/analyzerCli/report_commands.h"

#include "analyzer/analyzerCli/help_formatter.h"
#include "analyzer/analyzerCli/invalid_flag.h"
#include "analyzer/analyzerCli/path_flags.h"
#include "analyzer/analyzerCli/report_paths.h"
#include "analyzer/analyzerCli/suppress_help.h"
#include "analyzer/suppression/default_paths.h"

namespace quarlo::analyzerCli {

namespace help = suppressHelp;
using analyzerErrors::Error;

suppressCommand::suppressCommand(CLI::App& root, const std::string& version,
                                 commandContext& context)
    : context_(context) {
  CLI::App* command = addCommand(root, std::string(kModeSuppress), version);
  // The report arguments get an empty description and an empty type name, so help shows nothing
  // for them.
  command->add_option("<log>", reports_, "")->type_name("");
  // TakeLast keeps only the final value when --output is repeated.
  outputOption_ = command->add_option("-o,--output", output_, help::kOutput)
                      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // Filters hold commas of their own (":1,3"), so each value is one filter.
  filterOption_ = command->add_option("-f,--filter", filters_, help::kFilter)
                      ->allow_extra_args(false)
                      ->group(kHiddenGroup);
  // The callback runs only when this subcommand is parsed, after CLI11 has filled the member
  // fields.
  command->callback([this] { run(); });
}

void suppressCommand::run() {
  // Mode is set before validation, so the context names the command even when an error is
  // recorded.
  context_.result.Mode = kModeSuppress;
  SupressionCliFlags flags;
  if (Error err = validate(flags)) {
    context_.error = err;
    return;
  }
  context_.result.Suppress = std::move(flags);
}

Error suppressCommand::validate(SupressionCliFlags& flags) const {
  // wasGiven separates an explicit option from the empty default, so an unset --output is not
  // validated as an empty path.
  if (wasGiven(outputOption_)) {
    if (Error err = ValidateSuppressOutputFlag(output_, context_.workingDir, flags.OutputPath)) {
      return err;
    }
  }
  if (wasGiven(filterOption_)) {
    std::vector<suppression::SuppressionFileFilter> filters;
    if (Error err = ValidateFilterFlag(filters_, filters)) return err;
    flags.Filters = std::move(filters);
  }
  // The reports are resolved after the flags, so a bad --output or --filter is reported before
  // missing report arguments.
  if (Error err = ResolveReportPaths(reports_, context_.workingDir, flags.ReportPaths)) return err;
  // The default output path is looked up only after every other check has passed.
  if (!wasGiven(outputOption_)) {
    // A failure here is a kind error that the entry point reports on its own.
    suppression::DefaultPathResult found = suppression::GetDefaultOutputSuppressionFilePath();
    if (found.error != nullptr) return found.error;
    flags.OutputPath = found.path;
  }
  return nullptr;
}

filterSuppressedCommand::filterSuppressedCommand(CLI::App& root, const std::string& version,
                                                 commandContext& context)
    : context_(context) {
  CLI::App* command = addCommand(root, std::string(kModeFilterSuppressed), version);
  // An empty group hides the command from the help listing.
  command->group("");
  command->add_option("path", positionals_, help::kReportPath)->type_name("");
  outputOption_ = command->add_option("-o,--output", output_, help::kFilteredOutput)
                      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  // Values are split on commas, so "-s a.json,b.json" gives two suppress files.
  suppressFilesOption_ =
      command->add_option("-s,--suppress-files", suppressFiles_, help::kSuppressFiles)
          ->delimiter(',')
          ->allow_extra_args(false);
  command->callback([this] { run(); });
}

void filterSuppressedCommand::run() {
  context_.result.Mode = kModeFilterSuppressed;
  FilterSuppressedCliFlags flags;
  if (Error err = validate(flags)) {
    context_.error = err;
    return;
  }
  context_.result.FilterSuppressed = std::move(flags);
}

Error filterSuppressedCommand::validate(FilterSuppressedCliFlags& flags) const {
  if (wasGiven(suppressFilesOption_)) {
    // Covers a --suppress-files that was given but left no values after splitting.
    if (suppressFiles_.empty()) {
      return NewInvalidFlag(
          "Invalid \"suppress-files\" flag. At least one suppress file must be sended.");
    }
    if (Error err =
            ValidateSuppressFilesFlag(suppressFiles_, context_.workingDir, flags.SuppressFiles)) {
      return err;
    }
  }
  // Arguments after the report are ignored.
  std::string report = positionals_.empty() ? "" : positionals_.front();
  if (Error err = ResolveFilteredReportPath(report, context_.workingDir, flags.ReportPath)) {
    return err;
  }
  std::optional<std::string> output;
  if (wasGiven(outputOption_)) output = output_;
  if (Error err = ResolveFilteredOutputPath(output, flags.ReportPath, context_.workingDir,
                                            flags.OutputPath)) {
    return err;
  }
  // When --suppress-files is never given, SuppressFiles stays empty. This check fails only after
  // the report and output have been resolved, so their errors come first.
  if (flags.SuppressFiles.empty()) {
    return analyzerErrors::NewError("At least one suppress file must be specified.");
  }
  return nullptr;
}

}  // namespace quarlo::analyzerCli
