/*
 * Builds the whole command tree for one parse. The root gets help and version flags; the four
 * commands and the hidden help command each register their flags and actions against the shared
 * context and result. Response files are expanded next, and the shared help formatter is installed
 * once every flag exists. runParser then feeds the arguments to the parser. Afterwards the checks
 * run in a fixed order: a parser failure, then an error left in the context by a command, then an
 * already printed help or version answer, then the help command, and last a bare command line,
 * which prints the root page.
 */
#include "analyzer/analyzerCli/parse_cli_flags.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>

#include "analyzer/analyzerCli/analyze_command.h"
#include "analyzer/analyzerCli/command_context.h"
#include "analyzer/analyzerCli/convert_command.h"
#include "analyzer/analyzerCli/help_command.h"
#include "analyzer/analyzerCli/help_formatter.h"
#include "analyzer/analyzerCli/help_layout.h"
#include "analyzer/analyzerCli/parser_errors.h"
#include "analyzer/analyzerCli/report_commands.h"
#include "analyzer/analyzerCli/response_files.h"

namespace quarlo::analyzerCli {
namespace {

using analyzerErrors::Error;

constexpr const char* kRootUsage = "Command line analyzer for Go projects";
constexpr const char* kDefaultProgramName = "quarlo-golang";

std::string programName(const std::vector<std::string>& args) {
  // Takes the last path element, e.g. "/usr/bin/tool" gives "tool". Without a slash, rfind gives
  // npos, npos + 1 wraps to 0, and the whole string is kept.
  if (args.empty() || args.front().empty()) return kDefaultProgramName;
  const std::string& path = args.front();
  return path.substr(path.rfind('/') + 1);
}

void printToStdout(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void addHelpAndVersion(CLI::App& command, const std::string& version) {
  command.set_help_flag("-h,--help", "show help");
  command.set_version_flag("-v,--version", version, "print the version");
}

// runParser runs the parser over args (the program name first). Help and
// version requests are answered at once and end the parse, as does a failure.
Error runParser(CLI::App& root, std::vector<std::string> args, const helpPrinter& printer,
                bool& answered) {
  // Starts true so that every catch branch which prints leaves it set; only a parse that completes
  // clears it.
  answered = true;
  args.erase(args.begin());
  // The program name is dropped, and the rest is reversed because the parser's vector overload
  // consumes its arguments from the back.
  std::reverse(args.begin(), args.end());
  try {
    root.parse(args);
    answered = false;
  } catch (const CLI::CallForHelp&) {
    // Help is shown for the command being parsed when the flag came, or for root.
    printHelp(root, chosenCommand(root), printer);
  } catch (const CLI::CallForAllHelp&) {
    printHelp(root, chosenCommand(root), printer);
  } catch (const CLI::CallForVersion& version) {
    // what() holds the version text given to set_version_flag.
    printer.print(std::string(version.what()) + "\n");
  } catch (const CLI::ParseError& error) {
    // Must come before the CLI::Error handler, since ParseError derives from it and would
    // otherwise be caught there with the raw text.
    return analyzerErrors::NewError(describeParseError(error, root));
  } catch (const CLI::Error& error) {
    return analyzerErrors::NewError(error.what());
  }
  return nullptr;
}

}  // namespace

const CLI::App& chosenCommand(const CLI::App& root) {
  // Without a filter, get_subcommands returns only the commands that were parsed;
  // require_subcommand(0, 1) allows at most one.
  std::vector<CLI::App*> chosen = root.get_subcommands();
  return chosen.empty() ? root : *chosen.front();
}

CLI::App* addCommand(CLI::App& root, const std::string& name, const std::string& version) {
  CLI::App* command = root.add_subcommand(name, "");
  addHelpAndVersion(*command, version);
  return command;
}

Error ParseCliFlags(const std::vector<std::string>& args, const ParseOptions& options,
                    ParsedCommandLine& result) {
  // Reset so that no mode or flags from an earlier parse remain in a reused result.
  result = ParsedCommandLine{};
  commandContext context{result, CurrentWorkingDirectory(), nullptr};
  CLI::App root(kRootUsage, programName(args));
  addHelpAndVersion(root, options.version);
  root.require_subcommand(0, 1);
  analyzeCommand analyze(root, options.version, context);
  suppressCommand suppress(root, options.version, context);
  filterSuppressedCommand filterSuppressed(root, options.version, context);
  convertCommand convert(root, options.version, context);
  helpCommand help(root);

  std::vector<std::string> expanded;
  // An empty args list is replaced by one empty program name, so runParser always has a first
  // element to drop.
  if (Error err =
          ExpandResponseFiles(args.empty() ? std::vector<std::string>{""} : args, expanded)) {
    return err;
  }
  // Runs after every command has registered its flags, so the measured first column covers all of
  // them.
  correctFlagStringer(root, options.terminalWidth.value_or(TerminalWidth()));

  helpPrinter printer{options.version, options.print ? options.print : printToStdout};
  bool answered = false;
  if (Error err = runParser(root, std::move(expanded), printer, answered)) return err;
  // An error from a command's validator or action takes precedence over an answered help request.
  if (context.error != nullptr) return context.error;
  if (answered) return nullptr;
  if (help.chosen()) return help.answer(printer);
  // There is no default command: without one the help is the answer.
  if (root.get_subcommands().empty()) printHelp(root, root, printer);
  return nullptr;
}

}  // namespace quarlo::analyzerCli
