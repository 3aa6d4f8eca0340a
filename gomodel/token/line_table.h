// The line table of a source file, kept small.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace quarlo::gomodel::token {

// LineTable holds the offsets at which the lines of a file start, in about
// a byte a line rather than four: the offset of every kGroup-th line in
// full, and each other line as its distance from the line before, a byte,
// or 0 for a line of 256 bytes or more, whose distance is kept apart. A
// module's files hold hundreds of thousands of lines, most of them in the
// files of its dependencies.
class LineTable {
 public:
  // LineTable holds one line, at offset 0.
  LineTable() : LineTable(std::vector<int>{0}) {}
  // LineTable holds starts, which must increase strictly.
  explicit LineTable(const std::vector<int>& starts);

  int Count() const { return count_; }
  // Start is the offset of line i (from 0), which must be below Count().
  int Start(int i) const;
  // Search is the index of the last line that starts at or before offset,
  // or -1 when none does.
  int Search(int offset) const;

 private:
  static constexpr int kGroup = 32;

  // step is the distance of line i (not the first of its group) from the
  // line before.
  int step(int i) const;

  int count_ = 0;
  std::vector<int> groups_;
  std::vector<uint8_t> steps_;
  std::vector<std::pair<int, int>> longSteps_;  // (line, distance), by line
};

}  // namespace quarlo::gomodel::token
