/*
 * Prints help pages for the root command and its subcommands. printHelp renders a page with
 * CLI11's formatter under a usage name of root plus subcommand. It frames the text with the
 * version and, for analyze, suppress and convert, an exit-code section. helpCommand registers a
 * help subcommand left out of the listing; chosen tells whether the parse picked it, and answer
 * prints the page named by its first topic or the root page.
 */
#include "analyzer/analyzerCli/help_command.h"

#include "analyzer/analyzerCli/command_context.h"
#include "analyzer/analyzerCli/help_page.h"
#include "analyzer/analyzerCli/parse_cli_flags.h"
#include "analyzer/analyzerErrors/exit_codes.h"

namespace quarlo::analyzerCli {
namespace {

std::string exitCodeText(const CLI::App& page, const std::string& rootName) {
  if (page.get_name() == kModeAnalyze) return analyzerErrors::AnalyzeExitCodesHelp(rootName);
  if (page.get_name() == kModeSuppress) return analyzerErrors::SuppressExitCodesHelp(rootName);
  if (page.get_name() == kModeConvert) return analyzerErrors::ConvertExitCodesHelp(rootName);
  // Any other page, the root included, gets no exit-code section.
  return "";
}

}  // namespace

void printHelp(const CLI::App& root, const CLI::App& page, const helpPrinter& printer) {
  std::string usageName = root.get_name();
  // A subcommand's usage reads as "ROOT convert", for example, rather than the bare subcommand
  // name.
  if (&page != &root) usageName += " " + page.get_name();
  std::string text = page.get_formatter()->make_help(&page, usageName, CLI::AppFormatMode::Normal);
  printer.print(FrameHelpPage(printer.version, text, exitCodeText(page, root.get_name())));
}

helpCommand::helpCommand(CLI::App& root)
    : root_(root), command_(root.add_subcommand("help", "Shows the help of a command.")) {
  // An empty group keeps help out of the subcommands listed on the root page.
  command_->group("");
  command_->add_option("command", topics_, "The command to show the help of.")->type_name("");
}

bool helpCommand::chosen() const { return &chosenCommand(root_) == command_; }

analyzerErrors::Error helpCommand::answer(const helpPrinter& printer) const {
  if (topics_.empty()) {
    printHelp(root_, root_, printer);
    return nullptr;
  }
  // Only the first topic counts, and any further ones are ignored.
  const std::string& topic = topics_.front();
  std::vector<CLI::App*> pages =
      root_.get_subcommands([&](const CLI::App* command) { return command->get_name() == topic; });
  // Topics must equal a subcommand name exactly, so an unknown or misspelled name returns an error
  // instead of printing.
  if (pages.empty()) return analyzerErrors::NewError("No help topic for \"" + topic + "\".");
  printHelp(root_, *pages.front(), printer);
  return nullptr;
}

}  // namespace quarlo::analyzerCli
