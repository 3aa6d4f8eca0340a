/*
 * Buffers text as cells and lines and aligns the columns once a block ends. Write splits the input
 * at tabs, vertical tabs, newlines and form feeds, keeping cell bytes in buf_ and cell widths in
 * lines_. A form feed, or a line of a single cell, calls Flush. Flush closes the open cell, lets
 * Format choose column widths into widths_ block by block, and hands the text with its padding to
 * the Trimmer through WriteLines. Reset then clears all of this state.
 */
#include "gomodel/printer/tabwriter.h"

#include <algorithm>

#include "base/utf8/utf8.h"

namespace quarlo::gomodel::printer {

namespace {

constexpr int kTabWidth = 8;
constexpr int kPadding = 1;

}  // namespace

TabWriter::TabWriter(Trimmer* out) : out_(out) { Reset(); }

void TabWriter::Reset() {
  buf_.clear();
  pos_ = 0;
  cell_ = Cell{};
  inEscape_ = false;
  lines_.clear();
  widths_.clear();
  // lines_ always ends with the line being filled, and TerminateCell appends cells to that line.
  lines_.emplace_back();
}

void TabWriter::Append(std::string_view text) {
  buf_.append(text);
  cell_.size += static_cast<int>(text.size());
}

// Widths are counted from pos_ to the end of buf_. Text left over from one Write is therefore
// measured together with its continuation when the cell ends.
void TabWriter::UpdateWidth() {
  cell_.width += static_cast<int>(base::utf8::RuneCount(std::string_view(buf_).substr(pos_)));
  pos_ = static_cast<int>(buf_.size());
}

int TabWriter::TerminateCell(bool htab) {
  cell_.htab = htab;
  std::vector<Cell>& line = lines_.back();
  line.push_back(cell_);
  cell_ = Cell{};
  return static_cast<int>(line.size());
}

void TabWriter::EndEscape() {
  UpdateWidth();
  cell_.width -= 2;  // the two marks
  inEscape_ = false;
}

void TabWriter::Write(std::string_view data) {
  size_t start = 0;
  for (size_t i = 0; i < data.size(); ++i) {
    const char c = data[i];
    if (inEscape_) {
      // Inside an escape, tabs and newlines are cell text; only the closing mark ends the run.
      if (c == kEscape) {
        Append(data.substr(start, i + 1 - start));
        start = i + 1;
        EndEscape();
      }
      continue;
    }
    if (c == kEscape) {
      Append(data.substr(start, i - start));
      UpdateWidth();
      // start stays on the mark, so the mark is copied into buf_ together with the escaped text.
      start = i;
      inEscape_ = true;
      continue;
    }
    if (c != '\t' && c != '\v' && c != '\n' && c != '\f') continue;
    Append(data.substr(start, i - start));
    UpdateWidth();
    start = i + 1;
    const int cells = TerminateCell(c == '\t');
    if (c == '\n' || c == '\f') {
      lines_.emplace_back();
      // A form feed, or a line without any tab, closes the aligned block.
      if (c == '\f' || cells == 1) Flush();
    }
  }
  Append(data.substr(start));
}

void TabWriter::Flush() {
  if (cell_.size > 0) {
    if (inEscape_) EndEscape();
    TerminateCell(false);
  }
  Format(0, 0, static_cast<int>(lines_.size()));
  Reset();
}

// Format writes lines [line0, line1) and returns the new position in buf_.
// Every maximal run of lines that have a cell in the next column forms a block
// whose cells in that column share one width; blocks nest column by column.
int TabWriter::Format(int pos, int line0, int line1) {
  const size_t column = widths_.size();
  for (int line = line0; line < line1; ++line) {
    // A line's last cell is its trailing text and is never aligned. The line joins this column's
    // block only if a later cell follows.
    if (column + 1 >= lines_[line].size()) continue;
    pos = WriteLines(pos, line0, line);
    line0 = line;
    int width = 0;
    bool discardable = true;
    for (; line < line1; ++line) {
      const std::vector<Cell>& cells = lines_[line];
      if (column + 1 >= cells.size()) break;
      const Cell& c = cells[column];
      width = std::max(width, c.width + kPadding);
      if (c.width > 0 || c.htab) discardable = false;
    }
    // A column whose cells are all empty and all ended by vertical tabs takes no space.
    if (discardable) width = 0;
    widths_.push_back(width);
    pos = Format(pos, line0, line);
    widths_.pop_back();
    line0 = line;
  }
  return WriteLines(pos, line0, line1);
}

int TabWriter::WriteLines(int pos, int line0, int line1) {
  for (int i = line0; i < line1; ++i) {
    bool useTabs = true;  // leading empty cells are indentation
    const std::vector<Cell>& cells = lines_[i];
    for (size_t j = 0; j < cells.size(); ++j) {
      const Cell& c = cells[j];
      if (c.size > 0) {
        useTabs = false;
        out_->Write(std::string_view(buf_).substr(pos, c.size));
        pos += c.size;
      }
      if (j < widths_.size()) WritePadding(c.width, widths_[j], useTabs);
    }
    if (i + 1 == static_cast<int>(lines_.size())) {
      out_->Write(std::string_view(buf_).substr(pos, cell_.size));
      pos += cell_.size;
    } else {
      out_->Write("\n");
    }
  }
  return pos;
}

void TabWriter::WritePadding(int textWidth, int cellWidth, bool useTabs) {
  if (useTabs) {
    // For example, an indentation column of width 1 rounds up to 8, giving (8 - 0 + 7) / 8 = 1
    // tab.
    const int rounded = (cellWidth + kTabWidth - 1) / kTabWidth * kTabWidth;
    out_->Write(std::string((rounded - textWidth + kTabWidth - 1) / kTabWidth, '\t'));
    return;
  }
  out_->Write(std::string(cellWidth - textWidth, ' '));
}

}  // namespace quarlo::gomodel::printer
