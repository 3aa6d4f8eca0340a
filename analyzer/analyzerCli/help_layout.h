// Re-layout of one flag's help entry: long help texts wrap at the terminal
// width under a first column that is as wide on every help page.
#pragma once

#include <string>
#include <string_view>

namespace quarlo::analyzerCli {

// kHelpWrapOffset is the room left for the indentation and the gaps of a help
// row beside the first column and the text.
inline constexpr int kHelpWrapOffset = 15;

// kDefaultTerminalWidth is used when standard output is not a terminal.
inline constexpr int kDefaultTerminalWidth = 80;

// TerminalWidth returns the column count of the terminal on standard output,
// or kDefaultTerminalWidth when there is none or it reports less than 1.
int TerminalWidth();

// getLenOfFlagFirstColumn returns the length of the first column of a flag
// text "names<TAB>help": the part before the first tab, cut at the first "["
// and trimmed.
int getLenOfFlagFirstColumn(std::string_view flagText);

// wrapFlagStr lays out the help part of flagText in lines of at most
// terminalWidth - firstColumnWidth - offset characters. The result is the first
// column, a tab, the lines joined by "\n\t ", and a final "\n\t"; the help page
// aligns its tab-separated columns.
std::string wrapFlagStr(std::string_view flagText, int terminalWidth, int firstColumnWidth,
                        int offset);

}  // namespace quarlo::analyzerCli
