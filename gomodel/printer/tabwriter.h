// Elastic tabstops: the alignment stage between the printer and the trimmer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gomodel/printer/trimmer.h"

namespace quarlo::gomodel::printer {

// TabWriter aligns the columns of consecutive lines the way the Go formatter's
// tab writer does in its gofmt configuration (no minimum width, tab width 8,
// padding 1, blanks as padding, leading empty cells as tabs, empty columns
// discarded). A tab or vertical tab ends a cell; a newline ends a line; a form
// feed, or a line with a single cell, ends the block of lines that align
// together. Text between two kEscape marks is one opaque run of a cell; the
// marks themselves are passed on and take no width.
class TabWriter {
 public:
  // Output goes to *out, which must outlive the TabWriter.
  explicit TabWriter(Trimmer* out);

  // Write consumes the next part of the text.
  void Write(std::string_view data);

  // Flush aligns and writes out everything still held.
  void Flush();

 private:
  struct Cell {
    int size = 0;       // bytes in buf_
    int width = 0;      // runes, escape marks excluded
    bool htab = false;  // ended by a tab rather than a vertical tab
  };

  void Reset();
  void Append(std::string_view text);
  void UpdateWidth();
  int TerminateCell(bool htab);
  void EndEscape();
  int Format(int pos, int line0, int line1);
  int WriteLines(int pos, int line0, int line1);
  void WritePadding(int textWidth, int cellWidth, bool useTabs);

  Trimmer* out_;
  std::string buf_;  // the text of all cells, separators excluded
  int pos_ = 0;      // end of the part of buf_ whose width is in cell_
  Cell cell_;        // the cell being filled
  bool inEscape_ = false;
  std::vector<std::vector<Cell>> lines_;
  std::vector<int> widths_;  // column widths of the block being formatted
};

}  // namespace quarlo::gomodel::printer
