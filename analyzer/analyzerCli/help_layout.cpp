/*
 * Re-lays out one flag's help entry as "names<TAB>lines". firstColumn cuts the names before any
 * "[" hint and trims them. wrapFlagStr trims the help text, splits it into source lines and lets
 * wrapSourceLine pack words greedily into lines no longer than the width. TerminalWidth asks the
 * terminal driver for the column count of standard output.
 */
#include "analyzer/analyzerCli/help_layout.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <vector>

#include "analyzer/pathutil/text.h"

namespace quarlo::analyzerCli {
namespace {

std::string_view firstColumn(std::string_view flagText) {
  std::string_view column = flagText.substr(0, flagText.find('\t'));
  column = column.substr(0, column.find('['));
  return pathutil::TrimSpace(column);
}

// wrapSourceLine appends the lines of one source line of a help text. Blanks
// in a row split into empty words, and each empty word keeps one blank, so the
// indentation of a source line survives.
void wrapSourceLine(std::string_view sourceLine, long width, std::vector<std::string>& lines) {
  std::string current;
  bool previousWordEmpty = false;
  for (std::string_view word : pathutil::SplitAll(sourceLine, ' ')) {
    // An empty word already stands for one blank, so the word after it is not separated again.
    // Example: "  - x" splits into "", "", "-", "x" and builds "  - x" plus a leading blank from
    // the first word.
    bool needsBlank = word.empty() || !previousWordEmpty;
    long need = static_cast<long>(current.size() + word.size()) + (needsBlank ? 1 : 0);
    // The current line is pushed even when empty. The new line starts without a blank because the
    // "\n\t " join supplies it.
    if (need > width) {
      lines.push_back(std::move(current));
      current = std::string(word);
    } else {
      if (needsBlank) current += ' ';
      current += word;
    }
    previousWordEmpty = word.empty();
  }
  lines.push_back(std::move(current));
}

}  // namespace

int TerminalWidth() {
  winsize size{};
  // ioctl fails when standard output is not a terminal; a reported width of 0 falls back too.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col < 1) {
    return kDefaultTerminalWidth;
  }
  return size.ws_col;
}

int getLenOfFlagFirstColumn(std::string_view flagText) {
  return static_cast<int>(firstColumn(flagText).size());
}

std::string wrapFlagStr(std::string_view flagText, int terminalWidth, int firstColumnWidth,
                        int offset) {
  size_t tab = flagText.find('\t');
  std::string_view help = tab == std::string_view::npos ? "" : flagText.substr(tab + 1);
  // Can be zero or negative on narrow terminals, e.g. 20 - 10 - 15 = -5, which puts every word on
  // a line of its own.
  long width = static_cast<long>(terminalWidth) - firstColumnWidth - offset;
  std::vector<std::string> lines;
  for (std::string_view sourceLine : pathutil::SplitAll(pathutil::TrimSpace(help), '\n')) {
    wrapSourceLine(sourceLine, width, lines);
  }
  std::string result(firstColumn(flagText));
  result += '\t';
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) result += "\n\t ";
    result += lines[i];
  }
  result += "\n\t";
  return result;
}

}  // namespace quarlo::analyzerCli
