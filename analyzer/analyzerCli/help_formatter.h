// The help formatter installed over the parser's own: every flag's entry is
// re-laid out by wrapFlagStr under a first column shared by all help pages.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace quarlo::analyzerCli {

// kHiddenGroup is the option group that help pages leave out. The parser's
// own way of hiding an option would also drop its name from error messages.
inline constexpr const char* kHiddenGroup = "Hidden";

// defaultFlagText returns the parser's text for one option: the first column
// (names and value placeholder), a tab, and the help text with the shown
// default, if any.
std::string defaultFlagText(const CLI::Option& option, bool isPositional);

// helpFormatter renders option entries as wrapFlagStr lays them out.
class helpFormatter : public CLI::Formatter {
 public:
  helpFormatter(int terminalWidth, int firstColumnWidth);

  std::string make_help(const CLI::App* command, std::string name,
                        CLI::AppFormatMode mode) const override;
  std::string make_option(const CLI::Option* option, bool isPositional) const override;
  std::string make_option_opts(const CLI::Option* option) const override;
  std::string make_group(std::string group, bool isPositional,
                         std::vector<const CLI::Option*> options) const override;
  std::string make_subcommand(const CLI::App* command) const override;

 private:
  int terminalWidth_;
  int firstColumnWidth_;
};

// correctFlagStringer measures the first column over every option of root and
// of its commands, hidden ones included, and installs a helpFormatter on all
// of them.
void correctFlagStringer(CLI::App& root, int terminalWidth);

}  // namespace quarlo::analyzerCli
