/*
 * Turns a rule's Warning into a Diagnostic of the analysed file, and answers rules' questions
 * about source slices and tree parents. AddWarning resolves each start and end pair through the
 * position table and keeps one position per file and line. It hashes the lines around each kept
 * position against that position's own file, read through fileLines. The first position's line
 * then decides the false-alarm mark. A position that cannot be resolved or hashed raises FailRule
 * before the diagnostic is stored, so a failing warning leaves nothing behind.
 */
#include "analyzer/analysis/context.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "analyzer/analysis/false_alarm.h"
#include "analyzer/analysis/line_hash.h"
#include "analyzer/analysis/source_file.h"

namespace quarlo::analysis {
namespace {

namespace token = gomodel::token;

// fileLines gives the lines of each file that a warning points into: the
// analysed file's from the source read at the start of the walk, any other
// file's read from disk once per warning. A position is always hashed against
// its own file, so a warning that spans two files hashes each line where it is.
class fileLines {
 public:
  fileLines(const std::string& fileName, std::string_view source)
      : fileName_(fileName), own_(SplitLines(source)) {}

  // Of returns the lines of file; those of the analysed file when file cannot be read.
  const std::vector<std::string_view>& Of(const std::string& file) {
    // The analysed file is served from FileSrc rather than from disk, so hashes match the bytes
    // the walk saw.
    if (file == fileName_) return own_;
    auto it = others_.find(file);
    if (it == others_.end()) {
      SourceFile other = ReadSourceFile(file);
      // An unreadable file falls back to the analysed file's lines; nothing is cached, so a later
      // call tries the read again.
      if (other.error != nullptr) return own_;
      // The views from SplitLines point into this heap buffer, whose address stays fixed while the
      // map holds it.
      auto text = std::make_unique<std::string>(std::move(other.bytes));
      it = others_.emplace(file, std::make_pair(std::move(text), std::vector<std::string_view>()))
               .first;
      it->second.second = SplitLines(*it->second.first);
    }
    return it->second.second;
  }

 private:
  // A reference: a fileLines must not outlive the name it was built from, here
  // RuleContext::FileName inside one AddWarning call.
  const std::string& fileName_;
  std::vector<std::string_view> own_;
  std::map<std::string, std::pair<std::unique_ptr<std::string>, std::vector<std::string_view>>>
      others_;
};

token::Position resolve(const token::FileSet& fset, token::Pos pos, const char* which) {
  token::Position position = fset.Position(pos);
  if (!position.IsValid()) {
    FailRule(std::string("a warning has an invalid ") + which + " position (" +
             std::to_string(pos) + ")");
  }
  return position;
}

Position makePosition(const token::Position& start, const token::Position& end,
                      const LineHashes& hashes) {
  Position position;
  position.File = start.Filename;
  position.StartLine = static_cast<uint64_t>(start.Line);
  // Columns are clamped at 0 before the unsigned cast, so a negative column cannot wrap to a huge
  // value.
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
  // More ends than starts is accepted: the loop runs over the starts, so extra ends are never
  // read.
  if (warning.posEnd.size() < warning.posStart.size()) {
    FailRule("a warning has " + std::to_string(warning.posStart.size()) +
             " start positions but only " + std::to_string(warning.posEnd.size()) +
             " end positions");
  }
  // Built per warning, so each other file is read from disk at most once per warning.
  fileLines lines(FileName, FileSrc);
  std::vector<Position> positions;
  std::set<std::pair<std::string, int>> taken;
  for (size_t i = 0; i < warning.posStart.size(); ++i) {
    token::Position start = resolve(*Fset, warning.posStart[i], "start");
    token::Position end = resolve(*Fset, warning.posEnd[i], "end");
    if (!taken.insert({start.Filename, start.Line}).second) continue;
    const std::vector<std::string_view>& current = lines.Of(start.Filename);
    std::optional<LineHashes> hashes = HashLinesAround(current, static_cast<uint64_t>(start.Line));
    if (!hashes) {
      FailRule("a warning points at line " + std::to_string(start.Line) + " of " + start.Filename +
               ", which has " + std::to_string(current.size()) + " lines");
    }
    positions.push_back(makePosition(start, end, *hashes));
  }
  // Reached with an empty list only when the warning has no start positions at all.
  if (positions.empty()) return;

  Diagnostic diagnostic;
  diagnostic.Rule = std::string(warning.rule->Name());
  const Position& first = positions.front();
  const std::vector<std::string_view>& firstLines = lines.Of(first.File);
  // Guards the index before reading the first position's line for the false-alarm marker; out of
  // range, the mark stays false.
  if (first.StartLine >= 1 && first.StartLine <= firstLines.size()) {
    diagnostic.FalseAlarmMark = IsFalseAlarm(firstLines[first.StartLine - 1], diagnostic.Rule);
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
  // Converts a Pos to a byte offset in the file that holds start and confines it to [0, Size]. An
  // end beyond that file, e.g. offset 70 in a 20-byte file, becomes 20.
  auto clamp = [file](token::Pos p) { return std::clamp(p - file->Base(), 0, file->Size()); };
  int from = clamp(start);
  int to = clamp(end);
  // When FileSrc is shorter than the table's size for the file, a slice past its end gives empty
  // rather than a partial text.
  if (from >= to || static_cast<size_t>(to) > FileSrc.size()) return {};
  return std::string_view(FileSrc).substr(static_cast<size_t>(from),
                                          static_cast<size_t>(to - from));
}

const gomodel::ast::Node* TreeRoot(const ParentsMap& parents) {
  if (parents.empty()) return nullptr;
  // Starts from any entry's parent and climbs until it reaches a node with no parent entry, which
  // is the root.
  const gomodel::ast::Node* node = parents.begin()->second;
  for (auto it = parents.find(node); it != parents.end(); it = parents.find(node)) {
    node = it->second;
  }
  return node;
}

const gomodel::ast::Node* RuleContext::Parent(const gomodel::ast::Node& node) const {
  auto it = Parents.find(&node);
  return it == Parents.end() ? nullptr : it->second;
}

}  // namespace quarlo::analysis
