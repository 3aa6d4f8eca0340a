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

constexpr const char* kHelpCommand = "help";

// chosenCommand returns the command named on the command line, or root.
const CLI::App& chosenCommand(const CLI::App& root) {
  std::vector<CLI::App*> chosen = root.get_subcommands();
  return chosen.empty() ? root : *chosen.front();
}

std::string exitCodeText(const CLI::App& page, const std::string& name) {
  if (page.get_name() == kModeAnalyze) return analyzerErrors::AnalyzeExitCodesHelp(name);
  if (page.get_name() == kModeSuppress) return analyzerErrors::SuppressExitCodesHelp(name);
  return "";
}

void printHelp(const CLI::App& root, const CLI::App& page, const ParseOptions& options) {
  std::string usageName = root.get_name();
  if (&page != &root) usageName += " " + page.get_name();
  std::string text = page.get_formatter()->make_help(&page, usageName, CLI::AppFormatMode::Normal);
  options.print(FrameHelpPage(options.version, text, exitCodeText(page, root.get_name())));
}

// helpCommand is the hidden "help [COMMAND]", for those who ask that way.
class helpCommand {
 public:
  explicit helpCommand(CLI::App& root) : root_(root) {
    command_ = root.add_subcommand(kHelpCommand, "Shows the help of a command.");
    command_->group("");
    command_->add_option("command", topics_, "The command to show the help of.")->type_name("");
  }

  bool chosen() const { return &chosenCommand(root_) == command_; }

  // answer prints the page asked for.
  Error answer(const ParseOptions& options) const {
    if (topics_.empty()) {
      printHelp(root_, root_, options);
      return nullptr;
    }
    const std::string& topic = topics_.front();
    std::vector<CLI::App*> pages = root_.get_subcommands(
        [&](const CLI::App* command) { return command->get_name() == topic; });
    if (pages.empty()) return analyzerErrors::NewError("No help topic for \"" + topic + "\".");
    printHelp(root_, *pages.front(), options);
    return nullptr;
  }

 private:
  CLI::App& root_;
  CLI::App* command_ = nullptr;
  std::vector<std::string> topics_;
};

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
    printHelp(root, chosenCommand(root), options);
  } catch (const CLI::CallForAllHelp&) {
    printHelp(root, chosenCommand(root), options);
  } catch (const CLI::CallForVersion& version) {
    options.print(std::string(version.what()) + "\n");
  } catch (const CLI::ParseError& error) {
    return analyzerErrors::NewError(describeParseError(error, root));
  } catch (const CLI::Error& error) {
    return analyzerErrors::NewError(error.what());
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
  helpCommand help(root);

  std::vector<std::string> expanded;
  if (Error err =
          ExpandResponseFiles(args.empty() ? std::vector<std::string>{""} : args, expanded)) {
    return err;
  }
  correctFlagStringer(root, options.terminalWidth.value_or(TerminalWidth()));

  bool answered = false;
  if (Error err = runParser(root, std::move(expanded), options, answered)) return err;
  if (context.error != nullptr) return context.error;
  if (answered) return nullptr;
  if (help.chosen()) return help.answer(options);
  // There is no default command: without one the help is the answer.
  if (root.get_subcommands().empty()) printHelp(root, root, options);
  return nullptr;
}

}  // namespace quarlo::analyzerCli
