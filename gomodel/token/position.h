// Positions in source files: the file set, its files, line tables and line
// directives, answering exactly as Go's go/token package does.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gomodel/token/line_table.h"

namespace quarlo::gomodel::token {

// Pos is a compact position: a file's base plus a byte offset in that file.
// Positions of different files of one FileSet never overlap.
using Pos = int;

// NoPos is the zero Pos: no position at all.
inline constexpr Pos NoPos = 0;

// IsValid reports whether p is a position.
inline bool IsValid(Pos p) { return p != NoPos; }

// Position is a Pos spelled out. A Position is valid when Line > 0.
struct Position {
  std::string Filename;  // empty when unknown
  int Offset = 0;        // byte offset, starting at 0
  int Line = 0;          // starting at 1
  int Column = 0;        // byte count, starting at 1; 0 when unknown

  bool IsValid() const { return Line > 0; }

  // String returns "file:line:column", "file:line", "line:column", "line",
  // "file" or "-", as Go's Position.String does.
  std::string String() const;

  bool operator==(const Position&) const = default;
};

// LineInfo is one line directive of a file: from Offset on, positions are
// reported as Filename, Line and Column (0: no column was given).
struct LineInfo {
  int Offset = 0;
  std::string Filename;
  int Line = 0;
  int Column = 0;

  bool operator==(const LineInfo&) const = default;
};

// File is one source file of a FileSet: its name, base, size, line table and
// line directives.
class File {
 public:
  File(std::string name, int base, int size);

  std::string_view Name() const { return name_; }
  int Base() const { return base_; }
  int Size() const { return size_; }
  // LineCount is the number of lines.
  int LineCount() const { return lines_.Count(); }
  // LineInfos returns the line directives, in increasing offset order.
  std::span<const LineInfo> LineInfos() const { return infos_; }

  // SetLines replaces the line table. The offsets must increase strictly and
  // be smaller than Size(); otherwise nothing changes and false is returned.
  bool SetLines(std::vector<int> lines);

  // AddLineColumnInfo records a line directive. As in Go, it is ignored unless
  // offset is beyond the last recorded directive and inside the file.
  void AddLineColumnInfo(int offset, std::string filename, int line, int column);

  // Pos returns the position of a byte offset (clamped to the file).
  token::Pos Pos(int offset) const;
  // Offset returns the byte offset of p (clamped to the file).
  int Offset(token::Pos p) const;
  // Line returns the line of p, line directives applied.
  int Line(token::Pos p) const;
  // LineStart returns the position of the first byte of line (1-based), or
  // NoPos when line is out of range.
  token::Pos LineStart(int line) const;

  // PositionFor spells out p, with line directives applied when adjusted.
  token::Position PositionFor(token::Pos p, bool adjusted) const;
  // Position is PositionFor(p, true).
  token::Position Position(token::Pos p) const { return PositionFor(p, true); }

 private:
  int fixOffset(int offset) const;
  void unpack(int offset, bool adjusted, token::Position& out) const;

  std::string name_;
  int base_;
  int size_;
  LineTable lines_;
  std::vector<LineInfo> infos_;
};

// FileSet holds the files of one loaded module, ordered by base.
class FileSet {
 public:
  FileSet() = default;
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;
  FileSet(FileSet&&) = default;
  FileSet& operator=(FileSet&&) = default;

  // Base is the smallest base that the next added file may have.
  int Base() const { return base_; }

  // AddFile adds a file at base (Base() when base < 0). It returns nullptr when
  // base is below Base() or base + size overflows a Pos.
  token::File* AddFile(std::string filename, int base, int size);

  // File returns the file that holds p, or nullptr.
  const token::File* File(token::Pos p) const;

  // PositionFor spells out p; an invalid Position when no file holds it.
  token::Position PositionFor(token::Pos p, bool adjusted) const;
  // Position is PositionFor(p, true).
  token::Position Position(token::Pos p) const { return PositionFor(p, true); }

  // Iterate calls visit for the files in base order until it returns false.
  void Iterate(const std::function<bool(const token::File&)>& visit) const;

  // FileCount is the number of files.
  size_t FileCount() const { return files_.size(); }

 private:
  std::vector<std::unique_ptr<token::File>> files_;
  int base_ = 1;
};

}  // namespace quarlo::gomodel::token
