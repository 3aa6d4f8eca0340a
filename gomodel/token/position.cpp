/*
 * Maps positions, which are ints shared across a FileSet, to file offsets and to lines and
 * columns. AddFile gives each file a base past the previous file's end, so files hold ascending,
 * disjoint ranges [base, base+size]. File(p) finds a file by binary search. A File clamps a
 * position to an offset within its size and looks the line up in its LineTable. For adjusted
 * positions it then applies the last directive at or before that offset. SetLines and
 * AddLineColumnInfo refuse input that would break the ordering these searches rely on.
 */
#include <algorithm>
#include <climits>
#include <utility>

#include "gomodel/token/position.h"

namespace quarlo::gomodel::token {
namespace {

// Returns the index of the last directive whose Offset is at or below x, or -1 when none is.
int searchLineInfos(std::span<const LineInfo> a, int x) {
  auto it = std::upper_bound(a.begin(), a.end(), x,
                             [](int offset, const LineInfo& info) { return offset < info.Offset; });
  return static_cast<int>(it - a.begin()) - 1;
}

}  // namespace

std::string Position::String() const {
  std::string s = Filename;
  if (IsValid()) {
    if (!s.empty()) s += ':';
    s += std::to_string(Line);
    if (Column != 0) {
      s += ':';
      s += std::to_string(Column);
    }
  }
  // With neither a file name nor a valid line, the position is spelled "-".
  return s.empty() ? std::string("-") : s;
}

File::File(std::string name, int base, int size)
    : name_(std::move(name)), base_(base), size_(size) {}

bool File::SetLines(std::vector<int> lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    // Each start must exceed the one before it and lie below size. When one does not, false is
    // returned and the old table is kept. For example, {0, 20} in a 20-byte file fails.
    if ((i > 0 && lines[i] <= lines[i - 1]) || size_ <= lines[i]) return false;
  }
  lines_ = LineTable(lines);
  return true;
}

void File::AddLineColumnInfo(int offset, std::string filename, int line, int column) {
  // A directive is dropped unless its offset is beyond the last kept one and below size.
  if ((infos_.empty() || infos_.back().Offset < offset) && offset < size_) {
    infos_.push_back({offset, std::move(filename), line, column});
  }
}

int File::fixOffset(int offset) const { return std::clamp(offset, 0, size_); }

token::Pos File::Pos(int offset) const { return base_ + fixOffset(offset); }

int File::Offset(token::Pos p) const { return fixOffset(p - base_); }

int File::Line(token::Pos p) const { return PositionFor(p, true).Line; }

token::Pos File::LineStart(int line) const {
  if (line < 1 || line > LineCount()) return NoPos;
  return base_ + lines_.Start(line - 1);
}

void File::unpack(int offset, bool adjusted, token::Position& out) const {
  out.Filename = name_;
  if (int i = lines_.Search(offset); i >= 0) {
    out.Line = i + 1;
    out.Column = offset - lines_.Start(i) + 1;
  }
  if (!adjusted || infos_.empty()) return;
  int i = searchLineInfos(infos_, offset);
  if (i < 0) return;
  const LineInfo& alt = infos_[i];
  out.Filename = alt.Filename;
  int j = lines_.Search(alt.Offset);
  if (j < 0) return;
  int distance = out.Line - (j + 1);
  out.Line = alt.Line + distance;
  if (alt.Column == 0) {
    // Without a column in the directive, columns stay unknown until the next one.
    out.Column = 0;
  } else if (distance == 0) {
    out.Column = alt.Column + (offset - alt.Offset);
  }
}

token::Position File::PositionFor(token::Pos p, bool adjusted) const {
  token::Position pos;
  // NoPos yields an empty Position, which is spelled "-".
  if (p == NoPos) return pos;
  pos.Offset = fixOffset(p - base_);
  unpack(pos.Offset, adjusted, pos);
  return pos;
}

token::File* FileSet::AddFile(std::string filename, int base, int size) {
  if (base < 0) base = base_;
  // The last test keeps base + size + 1 from overflowing. A size of 0x7fffffff is refused.
  if (base < base_ || size < 0 || base > INT_MAX - size - 1) return nullptr;
  files_.push_back(std::make_unique<token::File>(std::move(filename), base, size));
  base_ = base + size + 1;  // +1: a file's end position is its own
  return files_.back().get();
}

const token::File* FileSet::File(token::Pos p) const {
  auto it = std::upper_bound(files_.begin(), files_.end(), p,
                             [](int pos, const auto& file) { return pos < file->Base(); });
  if (it == files_.begin()) return nullptr;
  const token::File* f = std::prev(it)->get();
  // A file's end position Base()+Size() still belongs to it. A position past that, before the next
  // base, belongs to no file: with a at base 1 and size 10, position 11 is in a.
  return p <= f->Base() + f->Size() ? f : nullptr;
}

token::Position FileSet::PositionFor(token::Pos p, bool adjusted) const {
  if (p == NoPos) return {};
  const token::File* f = File(p);
  return f != nullptr ? f->PositionFor(p, adjusted) : token::Position{};
}

void FileSet::Iterate(const std::function<bool(const token::File&)>& visit) const {
  for (const auto& f : files_) {
    // A visitor returning false stops the walk over the remaining files.
    if (!visit(*f)) return;
  }
}

}  // namespace quarlo::gomodel::token
