#include "analyzer/analyzerCli/parse_cli_flags.h"

#include <CLI/CLI.hpp>

#include <algorithm>

#include "analyzer/analyzerCli/analyze_command.h"
#include "analyzer/analyzerCli/command_context.h"
#include "analyzer/analyzerCli/help_formatter.h"
#include "analyzer/analyzerCli/help_layout.h"
#include "analyzer/analyzerCli/help_page.h"
#include "analyzer/analyzerCli/parser_errors.h"
#include "analyzer/analyzerCli/report_commands.h"
#include "analyzer/analyzerCli/response_files.h"
#include "analyzer/analyzerErrors/exit_codes.h"

namespace quarlo::analyzerCli {
namespace {

using analyzerErrors::Error;

constexpr const char* kRootUsage = "Command line analyzer for Go projects";
constexpr const char* kDefaultProgramName = "quarlo-golang";

std::string programName(const std::vector<std::string>& args) {
  if (args.empty() || args.front().empty()) return kDefaultProgramName;
  const std::string& path = args.front();
  return path.substr(path.rfind('/') + 1);
}

void addHelpAndVersion(CLI::App& command, const std::string& version) {
  command.set_help_flag("-h,--help", "show help");
  command.set_version_flag("-v,--version", version, "print the version");
}

// chosenPage returns the command whose help was asked for.
const CLI::App& chosenPage(const CLI::App& root) {
  std::vector<CLI::App*> chosen = root.get_subcommands();
  return chosen.empty() ? root : *chosen.front();
}

std::string exitCodeText(const CLI::App& page, const std::string& name) {
  if (page.get_name() == kModeAnalyze) return analyzerErrors::AnalyzeExitCodesHelp(name);
  if (page.get_name() == kModeSuppress) return analyzerErrors::SuppressExitCodesHelp(name);
  return "";
}

void printHelp(const CLI::App& root, const ParseOptions& options) {
  const CLI::App& page = chosenPage(root);
  options.print(FrameHelpPage(options.version, root.help(), exitCodeText(page, root.get_name())));
}

// runParser runs the parser over args (the program name first). Help and
// version requests are answered at once and end the parse, as does a failure.
Error runParser(CLI::App& root, std::vector<std::string> args, const ParseOptions& options,
                bool& answered) {
  answered = true;
  args.erase(args.begin());
  std::reverse(args.begin(), args.end());
  try {
    root.parse(args);
    answered = false;
  } catch (const CLI::CallForHelp&) {
    printHelp(root, options);
  } catch (const CLI::CallForAllHelp&) {
    printHelp(root, options);
  } catch (const CLI::CallForVersion& version) {
    options.print(std::string(version.what()) + "\n");
  } catch (const CLI::ParseError& error) {
    return analyzerErrors::NewError(describeParseError(error, root));
  }
  return nullptr;
}

}  // namespace

CLI::App* addCommand(CLI::App& root, const std::string& name, const std::string& version) {
  CLI::App* command = root.add_subcommand(name, "");
  addHelpAndVersion(*command, version);
  return command;
}

Error ParseCliFlags(const std::vector<std::string>& args, const ParseOptions& options,
                    ParsedCommandLine& result) {
  result = ParsedCommandLine{};
  commandContext context{result, CurrentWorkingDirectory(), nullptr};
  CLI::App root(kRootUsage, programName(args));
  addHelpAndVersion(root, options.version);
  root.require_subcommand(0, 1);
  analyzeCommand analyze(root, options.version, context);
  suppressCommand suppress(root, options.version, context);
  filterSuppressedCommand filterSuppressed(root, options.version, context);

  std::vector<std::string> expanded;
  if (Error err =
          ExpandResponseFiles(args.empty() ? std::vector<std::string>{""} : args, expanded)) {
    return err;
  }
  correctFlagStringer(root, options.terminalWidth.value_or(TerminalWidth()));

  bool answered = false;
  if (Error err = runParser(root, std::move(expanded), options, answered)) return err;
  if (context.error != nullptr) return context.error;
  // There is no default command: without one the help is the answer.
  if (!answered && root.get_subcommands().empty()) printHelp(root, options);
  return nullptr;
}

}  // namespace quarlo::analyzerCli
