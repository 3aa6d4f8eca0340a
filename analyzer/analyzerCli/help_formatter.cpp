/*
 * Replaces the parser's default help rendering with one aligned layout. correctFlagStringer
 * measures the widest first column over root and all its commands, builds a single helpFormatter
 * and installs it everywhere, so every help page uses the same column. When a page is built,
 * make_help runs the base formatter, which calls back into make_option, make_group and
 * make_subcommand. make_option passes each option's text through wrapFlagStr, and renderColumns
 * pads the resulting tab-separated rows. tidyPage then collapses the runs of empty lines this
 * produces. The width is measured only once, so correctFlagStringer must run after every command
 * and option has been added.
 */
#include "analyzer/analyzerCli/help_formatter.h"

#include <algorithm>
#include <memory>

#include "analyzer/analyzerCli/help_layout.h"
#include "analyzer/pathutil/text.h"

namespace quarlo::analyzerCli {
namespace {

constexpr int kIndent = 2;
constexpr int kColumnGap = 2;

// Positionals get no placeholder. Other options get their type name, plus " ..." when they accept
// an unbounded number of values (expected_max equals the parser's vector-size sentinel).
std::string optionOpts(const CLI::Option& option, bool isPositional) {
  if (isPositional) return "";
  std::string opts;
  if (!option.get_type_name().empty()) opts += " " + option.get_type_name();
  if (option.get_expected_max() == CLI::detail::expected_max_vector_size) opts += " ...";
  return opts;
}

// For an all-blank line, find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole line
// is erased.
std::string trimRight(std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// renderRow writes one row of the aligned help table; an empty first cell
// makes a continuation row.
std::string renderRow(std::string_view first, std::string_view text, int firstColumnWidth) {
  // Example: width 16 and first "-o,--output TEXT" (16 characters) gives 2 blanks, the cell, 0 + 2
  // blanks and then the text. A continuation row with an empty first cell gets 16 + 2 blanks
  // instead. std::max keeps the padding from going negative when a cell is wider than the measured
  // column.
  std::string row(kIndent, ' ');
  row += first;
  int padding = std::max(firstColumnWidth - static_cast<int>(first.size()), 0) + kColumnGap;
  row.append(static_cast<size_t>(padding), ' ');
  row += text;
  return trimRight(std::move(row)) + "\n";
}

// renderColumns turns tab-separated rows into aligned text.
std::string renderColumns(std::string_view rows, int firstColumnWidth) {
  std::string out;
  for (std::string_view row : pathutil::SplitAll(rows, '\n')) {
    // A row without a tab is all first cell with empty text. The trailing "\n\t" of wrapFlagStr
    // ends in a row with both cells empty, which trims down to an empty line; tidyPage depends on
    // that line.
    size_t tab = row.find('\t');
    std::string_view first = row.substr(0, tab);
    std::string_view text = tab == std::string_view::npos ? "" : row.substr(tab + 1);
    out += renderRow(first, text, firstColumnWidth);
  }
  return out;
}

// tidyPage keeps at most one empty line in a row and none at the end: every
// option entry ends with one, and the sections add theirs.
std::string tidyPage(std::string_view page) {
  std::string tidy;
  bool previousEmpty = false;
  // Example: "a\n\n\nb\n\n" keeps a, one empty line and b, giving "a\n\nb\n\n". The loop below
  // then pops it to "a\n\nb\n".
  for (std::string_view line : pathutil::SplitAll(page, '\n')) {
    bool empty = line.empty();
    if (!(empty && previousEmpty)) {
      tidy += line;
      tidy += '\n';
    }
    previousEmpty = empty;
  }
  while (tidy.ends_with("\n\n")) tidy.pop_back();
  return tidy;
}

// Positionals are not measured; hidden-group options are, because get_options() is called without
// a filter.
int firstColumnWidthOf(const CLI::App& command) {
  int width = 0;
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_positional()) continue;
    width = std::max(width, getLenOfFlagFirstColumn(defaultFlagText(*option, false)));
  }
  return width;
}

}  // namespace

std::string defaultFlagText(const CLI::Option& option, bool isPositional) {
  // A positional shows only its positional name. Other options show all of their names.
  std::string text = isPositional ? option.get_name(true, false) : option.get_name(false, true);
  text += optionOpts(option, isPositional);
  text += '\t';
  text += option.get_description();
  if (!option.get_default_str().empty()) text += " (default: " + option.get_default_str() + ")";
  return text;
}

helpFormatter::helpFormatter(int terminalWidth, int firstColumnWidth)
    : terminalWidth_(terminalWidth), firstColumnWidth_(firstColumnWidth) {}

std::string helpFormatter::make_help(const CLI::App* command, std::string name,
                                     CLI::AppFormatMode mode) const {
  // The base formatter builds the page through the overrides below; the result is only tidied
  // afterwards.
  return tidyPage(CLI::Formatter::make_help(command, std::move(name), mode));
}

std::string helpFormatter::make_option(const CLI::Option* option, bool isPositional) const {
  // The text is wrapped first and aligned second, so continuation lines land under the text column
  // and not under the names.
  std::string wrapped = wrapFlagStr(defaultFlagText(*option, isPositional), terminalWidth_,
                                    firstColumnWidth_, kHelpWrapOffset);
  return renderColumns(wrapped, firstColumnWidth_);
}

std::string helpFormatter::make_option_opts(const CLI::Option* option) const {
  // Same placeholder text as in the first column, so the base formatter's usage line agrees with
  // the option rows.
  return optionOpts(*option, option->get_positional());
}

std::string helpFormatter::make_group(std::string group, bool isPositional,
                                      std::vector<const CLI::Option*> options) const {
  // The whole group renders as nothing. Its options still parse and keep their names in error
  // messages.
  if (group == kHiddenGroup) return "";
  return CLI::Formatter::make_group(std::move(group), isPositional, std::move(options));
}

std::string helpFormatter::make_subcommand(const CLI::App* command) const {
  // Command rows use the same renderRow and width as option rows, so both tables line up on one
  // column.
  return renderRow(command->get_display_name(), command->get_description(), firstColumnWidth_);
}

void correctFlagStringer(CLI::App& root, int terminalWidth) {
  // The always-true filter returns every registered command, not only the parsed one, so pages
  // that are never shown are measured too.
  std::vector<CLI::App*> commands = root.get_subcommands([](const CLI::App*) { return true; });
  int width = firstColumnWidthOf(root);
  for (const CLI::App* command : commands) width = std::max(width, firstColumnWidthOf(*command));
  // One shared_ptr is given to all commands, so they share a single formatter and width.
  auto formatter = std::make_shared<helpFormatter>(terminalWidth, width);
  root.formatter(formatter);
  for (CLI::App* command : commands) command->formatter(formatter);
}

}  // namespace quarlo::analyzerCli
