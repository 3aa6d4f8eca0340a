#include "analyzer/analysis/context.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

#include "analyzer/analysis/false_alarm.h"
#include "analyzer/analysis/line_hash.h"
#include "analyzer/analysis/source_file.h"

namespace quarlo::analysis {
namespace {

namespace token = gomodel::token;

// currentLines are the lines that positions are hashed against: those of the
// analysed file, until a position points into another file that can be read.
struct currentLines {
  std::string otherFile;  // owns the text of another file once one is read
  std::vector<std::string_view> lines;
};

token::Position resolve(const token::FileSet& fset, token::Pos pos, const char* which) {
  token::Position position = fset.Position(pos);
  if (!position.IsValid()) {
    FailRule(std::string("a warning has an invalid ") + which + " position (" +
             std::to_string(pos) + ")");
  }
  return position;
}

void switchToFile(currentLines& current, const std::string& path) {
  SourceFile other = ReadSourceFile(path);
  if (other.error != nullptr) return;
  current.otherFile = std::move(other.bytes);
  current.lines = SplitLines(current.otherFile);
}

Position makePosition(const token::Position& start, const token::Position& end,
                      const LineHashes& hashes) {
  Position position;
  position.File = start.Filename;
  position.StartLine = static_cast<uint64_t>(start.Line);
  position.StartColumn = static_cast<uint64_t>(std::max(start.Column, 0));
  position.EndLine = static_cast<uint64_t>(end.Line);
  position.EndColumn = static_cast<uint64_t>(std::max(end.Column, 0));
  position.PrevLineHash = hashes.Prev;
  position.CurLineHash = hashes.Cur;
  position.NextLineHash = hashes.Next;
  return position;
}

}  // namespace

void RuleContext::AddWarning(const Warning& warning) {
  if (warning.rule == nullptr) FailRule("a warning has no rule");
  if (Fset == nullptr) FailRule("a warning was raised without a position table");
  if (warning.posEnd.size() < warning.posStart.size()) {
    FailRule("a warning has " + std::to_string(warning.posStart.size()) +
             " start positions but only " + std::to_string(warning.posEnd.size()) +
             " end positions");
  }
  currentLines current;
  current.lines = SplitLines(FileSrc);
  std::vector<Position> positions;
  std::set<std::pair<std::string, int>> taken;
  for (size_t i = 0; i < warning.posStart.size(); ++i) {
    token::Position start = resolve(*Fset, warning.posStart[i], "start");
    token::Position end = resolve(*Fset, warning.posEnd[i], "end");
    if (start.Filename != FileName) switchToFile(current, start.Filename);
    if (!taken.insert({start.Filename, start.Line}).second) continue;
    std::optional<LineHashes> hashes =
        HashLinesAround(current.lines, static_cast<uint64_t>(start.Line));
    if (!hashes) {
      FailRule("a warning points at line " + std::to_string(start.Line) + " of " + start.Filename +
               ", which has " + std::to_string(current.lines.size()) + " lines");
    }
    positions.push_back(makePosition(start, end, *hashes));
  }
  if (positions.empty()) return;

  Diagnostic diagnostic;
  diagnostic.Rule = std::string(warning.rule->Name());
  uint64_t firstLine = positions.front().StartLine;
  if (firstLine >= 1 && firstLine <= current.lines.size()) {
    diagnostic.FalseAlarmMark = IsFalseAlarm(current.lines[firstLine - 1], diagnostic.Rule);
  }
  diagnostic.Message = ChooseMessage(warning.message, warning.verbose);
  diagnostic.Positions = std::move(positions);
  diagnostic.Level = warning.level;
  diagnostic.CweId = warning.cweId;
  diagnostic.SastId = ComposeSastId(warning.owaspId, warning.securityTags);
  result_.push_back(std::move(diagnostic));
}

std::string_view RuleContext::GetSourceBetween(token::Pos start, token::Pos end) const {
  if (Fset == nullptr || !token::IsValid(start)) return {};
  const token::File* file = Fset->File(start);
  if (file == nullptr) return {};
  auto clamp = [file](token::Pos p) { return std::clamp(p - file->Base(), 0, file->Size()); };
  int from = clamp(start);
  int to = clamp(end);
  if (from >= to || static_cast<size_t>(to) > FileSrc.size()) return {};
  return std::string_view(FileSrc).substr(static_cast<size_t>(from),
                                          static_cast<size_t>(to - from));
}

const gomodel::ast::Node* RuleContext::Parent(const gomodel::ast::Node& node) const {
  auto it = Parents.find(&node);
  return it == Parents.end() ? nullptr : it->second;
}

}  // namespace quarlo::analysis
