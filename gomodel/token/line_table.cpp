/*
 * Builds the compact table and answers queries from it. The constructor keeps the full offset of
 * each group's first line, a byte step for each other line, and long steps sorted by line. Start
 * and Search both begin at a group's full offset and add steps forward, so each adds at most
 * kGroup-1 steps.
 */
#include "gomodel/token/line_table.h"

#include <algorithm>

namespace quarlo::gomodel::token {

LineTable::LineTable(const std::vector<int>& starts) : count_(static_cast<int>(starts.size())) {
  groups_.reserve((starts.size() + kGroup - 1) / kGroup);
  steps_.resize(starts.size());
  for (size_t i = 0; i < starts.size(); ++i) {
    if (i % kGroup == 0) {
      groups_.push_back(starts[i]);
      continue;
    }
    int distance = starts[i] - starts[i - 1];
    // Starts increase strictly, so a distance is at least 1. A zero byte is therefore free to mark
    // a step stored in longSteps_.
    if (distance < 256) {
      steps_[i] = static_cast<uint8_t>(distance);
    } else {
      longSteps_.emplace_back(static_cast<int>(i), distance);
    }
  }
  longSteps_.shrink_to_fit();
}

int LineTable::step(int i) const {
  if (steps_[i] != 0) return steps_[i];
  // Pairs compare by line first, so (i, 0) sorts at or before (i, distance), and lower_bound lands
  // on line i's entry.
  auto it = std::lower_bound(longSteps_.begin(), longSteps_.end(), std::pair<int, int>(i, 0));
  return it->second;
}

int LineTable::Start(int i) const {
  int group = i / kGroup;
  int offset = groups_[group];
  for (int j = group * kGroup + 1; j <= i; ++j) offset += step(j);
  return offset;
}

int LineTable::Search(int offset) const {
  auto it = std::upper_bound(groups_.begin(), groups_.end(), offset);
  if (it == groups_.begin()) return -1;
  int group = static_cast<int>(it - groups_.begin()) - 1;
  int line = group * kGroup;
  int start = groups_[group];
  int end = std::min(count_, line + kGroup);
  while (line + 1 < end) {
    int next = start + step(line + 1);
    if (next > offset) break;
    start = next;
    ++line;
  }
  return line;
}

}  // namespace quarlo::gomodel::token
