/*
 * Registers the convert subcommand with CLI11 and validates its report argument, --format and
 * --output when CLI11 runs the callback. run records the mode in the shared commandContext. It
 * then either stores the first error in context_.error or moves the filled ConvertCliFlags into
 * context_.result.Convert. validate checks the report, then the format, then the output, so the
 * earliest failing check decides the error. The report path it resolves is what validateOutput
 * compares the output against.
 */
#include "analyzer/analyzerCli/convert_command.h"

#include <sys/stat.h>

#include <optional>

#include "analyzer/analyzerCli/convert_help.h"
#include "analyzer/analyzerCli/invalid_flag.h"
#include "analyzer/analyzerCli/report_paths.h"
#include "analyzer/pathutil/text.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::analyzerCli {

namespace help = convertHelp;
using analyzerErrors::Error;

namespace {

constexpr const char* kStandardStream = "-";

// sameFile reports whether a and b name one existing file.
bool sameFile(const std::string& a, const std::string& b) {
  // Equal strings match even for a path that does not exist yet. Otherwise both paths must stat
  // and share device and inode, which also catches hard links and differently spelled paths.
  if (a == b) return true;
  struct stat sa {};
  struct stat sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

convertCommand::convertCommand(CLI::App& root, const std::string& version, commandContext& context)
    : context_(context) {
  CLI::App* command = addCommand(root, std::string(kModeConvert), version);
  command->description(help::kDescription);
  // The empty type_name keeps a value placeholder out of the help line for the positional.
  command->add_option("report", positionals_, help::kReport)->type_name("");
  // TakeLast makes a repeated --format keep only its last value; the same holds for --output
  // below.
  formatOption_ = command->add_option("--format", format_, help::kFormat)
                      ->type_name("FORMAT")
                      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  outputOption_ = command->add_option("-o,--output", output_, help::kOutput)
                      ->type_name("FILE")
                      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  command->callback([this] { run(); });
}

void convertCommand::run() {
  // Mode is recorded even when validation fails below.
  context_.result.Mode = kModeConvert;
  ConvertCliFlags flags;
  if (Error err = validate(flags)) {
    context_.error = err;
    return;
  }
  context_.result.Convert = std::move(flags);
}

Error convertCommand::validate(ConvertCliFlags& flags) const {
  // CLI11 collects every positional into the vector, so extra reports are counted here. When none
  // is given, "" is passed on for ResolveFilteredReportPath to handle.
  if (positionals_.size() > 1) {
    return analyzerErrors::NewError("Only one report can be converted at a time, " +
                                    std::to_string(positionals_.size()) + " were given.");
  }
  std::string report = positionals_.empty() ? "" : positionals_.front();
  if (Error err = ResolveFilteredReportPath(report, context_.workingDir, flags.ReportPath)) {
    return err;
  }
  std::string_view name = pathutil::TrimSpace(format_);
  // A flag given as whitespace only, such as --format "  ", trims to empty and is treated like a
  // missing flag.
  if (!wasGiven(formatOption_) || name.empty()) {
    return NewInvalidFlag("Invalid 'format' flag. A format must be given: " +
                          std::string(convert::kFormatNames) + ".");
  }
  std::optional<convert::Format> format = convert::ParseFormat(name);
  if (!format) {
    return NewInvalidFlag("Invalid 'format' flag. " + gomodel::strconv::Quote(name) +
                          " is not a format; expected " + std::string(convert::kFormatNames) + ".");
  }
  flags.Format = *format;
  if (Error err = validateOutput(flags.ReportPath, flags.OutputPath)) return err;
  // An unknown working directory is passed on as an empty string instead of failing convert.
  flags.WorkingDir = context_.workingDir.error == nullptr ? context_.workingDir.path : "";
  return nullptr;
}

Error convertCommand::validateOutput(const std::string& reportPath, std::string& output) const {
  std::string path = wasGiven(outputOption_) ? std::string(pathutil::TrimSpace(output_)) : "";
  // An absent or empty flag, "-" and /dev/stdout all become "-", so standard output is never
  // compared with the report.
  if (path.empty() || path == kStandardStream || path == "/dev/stdout") {
    output = kStandardStream;
    return nullptr;
  }
  if (!path.starts_with('/')) {
    if (context_.workingDir.error != nullptr) {
      return analyzerErrors::NewError("The output path is incorrect: " +
                                      context_.workingDir.error->Error());
    }
    // A relative output is made absolute against the same working directory as the report before
    // sameFile compares them.
    path = MakeAbsolute(path, context_.workingDir.path);
  }
  // Writing over the report would lose it for a page or log made from it.
  if (reportPath != kStandardStream && sameFile(path, reportPath)) {
    // This is reached only for a report on disk; a report read from "-" has no file that could be
    // overwritten.
    return NewInvalidFlag("Invalid 'output' flag. The output " + gomodel::strconv::Quote(path) +
                          " is the report being converted.");
  }
  output = std::move(path);
  return nullptr;
}

}  // namespace quarlo::analyzerCli
