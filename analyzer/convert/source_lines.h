// The lines of the source files that a converted report shows around its
// warnings. The files are named by a report, so they may be missing,
// unreadable, binary, huge or not files at all: each then has a reason
// instead of lines, and nothing blocks or exhausts the memory.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo::convert {

// kMaxSourceBytes is the largest source file whose lines are shown.
inline constexpr size_t kMaxSourceBytes = 8 << 20;

// kMaxShownLineBytes bounds one shown line; the rest is cut off.
inline constexpr size_t kMaxShownLineBytes = 400;

// SourceFile is one file's text split into lines, or why it has none.
struct SourceFile {
  std::string text;
  std::vector<std::string_view> lines;  // into text, without line ends
  std::string unavailable;              // empty when the lines are there
};

// ReadSourceFile reads a regular file of at most kMaxSourceBytes that holds no
// NUL byte; a FIFO or device is refused without being opened for long.
SourceFile ReadSourceFile(const std::string& path);

// SourceCache reads each file once.
class SourceCache {
 public:
  // Get returns the file at path, reading it the first time.
  const SourceFile& Get(const std::string& path);

 private:
  std::map<std::string, SourceFile> files_;
};

// ShownLine returns line cut to kMaxShownLineBytes on a character boundary,
// with "…" where it was cut.
std::string ShownLine(std::string_view line);

}  // namespace quarlo::convert
