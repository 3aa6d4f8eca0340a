/*
 * Parses the oracle's JSON lines into records and checks each against the loaded module.
 * CorpusComparer indexes the expression and statement nodes of one file at a time by start offset,
 * end offset and kind. It matches each record with the next unused node of that key, prints that
 * node, and compares the text and four positions with the oracle's. Every outcome is counted, and
 * a capped set of examples is kept. Records must come grouped by file, Finish must follow the last
 * one, and FormatCorpusReport renders the totals afterwards.
 */
#include "gomodel/printer/corpus_compare.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "gomodel/ast/schema.h"
#include "gomodel/printer/printer.h"

namespace quarlo::gomodel::printer {

namespace {

constexpr int kExamplesPerKind = 3;
constexpr int kPositionExamplesPerFile = 2;

// Every parse error is prefixed with the oracle line number, so a bad record can be found in the
// oracle's output.
base::errors::Error RecordError(int64_t lineNumber, const std::string& what) {
  return base::errors::NewError("oracle output line " + std::to_string(lineNumber) + ": " + what);
}

// Only these kinds are indexed and named in kinds_, so a record of any other kind always counts as
// unmatched.
bool IsPrintedKind(ast::NodeKind kind) { return ast::IsExprKind(kind) || ast::IsStmtKind(kind); }

// Accepts only integers from 0 to INT_MAX, so the later get<int> cannot truncate; -1, 3000000000
// and 1.5 are all rejected.
bool IsInt(const nlohmann::json& value) {
  return value.is_number_integer() && value.get<int64_t>() >= 0 &&
         value.get<int64_t>() <= std::numeric_limits<int>::max();
}

// ParsePosition reads [line, column] (a position in file) or
// [line, column, filename].
bool ParsePosition(const nlohmann::json& value, const std::string& file, OraclePosition* out) {
  // The two-element form means a position in the record's own file, which is why file is passed
  // in.
  if (!value.is_array() || (value.size() != 2 && value.size() != 3)) return false;
  if (!IsInt(value[0]) || !IsInt(value[1])) return false;
  out->line = value[0].get<int>();
  out->column = value[1].get<int>();
  if (value.size() == 2) {
    out->filename = file;
    return true;
  }
  if (!value[2].is_string()) return false;
  out->filename = value[2].get<std::string>();
  return true;
}

std::string PositionText(const OraclePosition& p) {
  return p.filename + ":" + std::to_string(p.line) + ":" + std::to_string(p.column);
}

}  // namespace

base::errors::Error ParseOracleRecord(std::string_view line, int64_t lineNumber,
                                      OracleRecord* record) {
  // Parsing with exceptions disabled turns malformed input into a discarded value instead of a
  // throw.
  const nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
  if (value.is_discarded() || !value.is_object()) {
    return RecordError(lineNumber, "not a JSON object");
  }
  // All string and offset fields are checked before any of them is written, so a line missing one
  // leaves the record unchanged.
  for (const char* key : {"file", "kind", "text"}) {
    if (!value.contains(key) || !value[key].is_string()) {
      return RecordError(lineNumber, std::string("no text field \"") + key + "\"");
    }
  }
  for (const char* key : {"start", "end"}) {
    if (!value.contains(key) || !IsInt(value[key])) {
      return RecordError(lineNumber, std::string("no offset field \"") + key + "\"");
    }
  }
  record->file = value["file"].get<std::string>();
  record->kind = value["kind"].get<std::string>();
  record->text = value["text"].get<std::string>();
  record->start = value["start"].get<int>();
  record->end = value["end"].get<int>();
  // record->file must already be set, because two-element positions copy it as their filename.
  const std::pair<const char*, OraclePosition*> positions[] = {{"startPos", &record->startPos},
                                                               {"endPos", &record->endPos},
                                                               {"startAdj", &record->startAdj},
                                                               {"endAdj", &record->endAdj}};
  for (const auto& [key, out] : positions) {
    if (!value.contains(key) || !ParsePosition(value[key], record->file, out)) {
      return RecordError(lineNumber, std::string("field \"") + key +
                                         "\" is not [line, column] or [line, column, filename]");
    }
  }
  return nullptr;
}

// emplace keeps the first tree when two syntax files share a name.
CorpusComparer::CorpusComparer(const packages::LoadedModule& module, size_t maxExamples)
    : module_(module), maxExamples_(maxExamples) {
  for (const packages::Package* pkg : module.Pkgs) {
    for (const ast::File* f : pkg->Syntax) {
      const token::File* tf = module.FSet.File(f->FileStart);
      if (tf != nullptr) files_.emplace(std::string(tf->Name()), f);
    }
  }
  for (int k = 1; k <= ast::kNodeKindCount; ++k) {
    const auto kind = static_cast<ast::NodeKind>(k);
    if (IsPrintedKind(kind)) kinds_.emplace(ast::KindName(kind), kind);
  }
}

void CorpusComparer::CountUnrecorded() {
  // For each key, the nodes no record took are counted; a key with 3 nodes of which 1 was matched
  // adds 2 to unrecorded.
  for (const auto& [key, nodes] : nodes_) {
    const auto used = used_.find(key);
    counts_.unrecorded += static_cast<int64_t>(nodes.size()) -
                          static_cast<int64_t>(used == used_.end() ? 0 : used->second);
  }
}

void CorpusComparer::Finish() {
  CountUnrecorded();
  nodes_.clear();
  used_.clear();
  currentFile_.clear();
}

// Counting the previous file before clearing is what makes switching files account for it. A name
// absent from files_ leaves nodes_ empty, so every record of that file is unmatched.
void CorpusComparer::IndexFile(const std::string& name) {
  CountUnrecorded();
  currentFile_ = name;
  nodes_.clear();
  used_.clear();
  const auto it = files_.find(name);
  if (it == files_.end()) return;
  const token::FileSet& fset = module_.FSet;
  ast::Preorder(it->second, [this, &fset](const ast::Node* n) {
    if (!IsPrintedKind(n->kind())) return;
    // Offsets use unadjusted positions, so line directives cannot shift the keys away from the
    // oracle's byte offsets.
    const int start = fset.PositionFor(n->Pos(), false).Offset;
    const int end = fset.PositionFor(n->End(), false).Offset;
    // Nodes sharing a range and kind keep preorder order, and records with that key are matched to
    // them in that order.
    nodes_[Key{start, end, n->kind()}].push_back(n);
  });
}

void CorpusComparer::Compare(const OracleRecord& record) {
  if (record.file != currentFile_) IndexFile(record.file);
  const auto kind = kinds_.find(record.kind);
  if (kind == kinds_.end()) {
    ++counts_.unmatched;
    return;
  }
  const Key key{record.start, record.end, kind->second};
  const auto found = nodes_.find(key);
  // operator[] creates a zero count even for a key that is never matched; CountUnrecorded also
  // treats a missing entry as 0.
  size_t& used = used_[key];
  // A record beyond the number of nodes with its key is unmatched rather than compared twice.
  if (found == nodes_.end() || used >= found->second.size()) {
    ++counts_.unmatched;
    return;
  }
  const ast::Node* node = found->second[used++];
  ++counts_.compared;
  ComparePositions(record, node);
  std::string got = Print(module_.FSet, node);
  if (got == record.text) {
    ++counts_.equal;
    return;
  }
  ++counts_.different;
  // Whether the text is one line is judged by go/printer's text, not this printer's.
  if (record.text.find('\n') == std::string::npos) ++counts_.differentOneLine;
  KeepExample(record, std::move(got));
}

void CorpusComparer::KeepExample(const OracleRecord& record, std::string got) {
  // Both caps apply: the overall limit first, then at most kExamplesPerKind per kind name.
  if (examples_.size() >= maxExamples_) return;
  int& forKind = examplesPerKind_[record.kind];
  if (forKind >= kExamplesPerKind) return;
  ++forKind;
  examples_.push_back(CorpusDifference{record.file, record.kind, record.start, record.end,
                                       record.text, std::move(got)});
}

void CorpusComparer::ComparePositions(const OracleRecord& record, const ast::Node* node) {
  // Each matched node always adds two to each compared total, whatever the outcome.
  counts_.positionsCompared += 2;
  counts_.adjustedCompared += 2;
  if (!ComparePosition(record, "start", node->Pos(), false, record.startPos)) {
    ++counts_.positionsDifferent;
  }
  if (!ComparePosition(record, "end", node->End(), false, record.endPos)) {
    ++counts_.positionsDifferent;
  }
  if (!ComparePosition(record, "adjusted start", node->Pos(), true, record.startAdj)) {
    ++counts_.adjustedDifferent;
  }
  if (!ComparePosition(record, "adjusted end", node->End(), true, record.endAdj)) {
    ++counts_.adjustedDifferent;
  }
  // Moves are counted from the oracle's own positions, independent of what the model spells.
  if (record.startAdj != record.startPos) ++counts_.adjustedMoved;
  if (record.endAdj != record.endPos) ++counts_.adjustedMoved;
}

bool CorpusComparer::ComparePosition(const OracleRecord& record, const char* which, token::Pos pos,
                                     bool adjusted, const OraclePosition& want) {
  const token::Position p = module_.FSet.PositionFor(pos, adjusted);
  OraclePosition got{p.Filename, p.Line, p.Column};
  if (got == want) return true;
  // Short-circuiting means the per-file counter advances only while the overall cap has room. That
  // counter is shared by all four position sorts, so a file yields at most two examples.
  if (positionExamples_.size() < maxExamples_ &&
      positionExamplesPerFile_[record.file]++ < kPositionExamplesPerFile) {
    positionExamples_.push_back(PositionDifference{record.file, record.kind, record.start,
                                                   record.end, which, want, std::move(got)});
  }
  return false;
}

// Print examples are listed before position examples, each headed by kind, file and byte range.
std::string FormatCorpusReport(const CorpusComparer& comparer) {
  const CorpusCounts& counts = comparer.Counts();
  std::string out;
  out += "nodes compared: " + std::to_string(counts.compared) + "\n";
  out += "equal: " + std::to_string(counts.equal) + "\n";
  out += "different: " + std::to_string(counts.different) + " (" +
         std::to_string(counts.differentOneLine) + " on one line)\n";
  out += "oracle records without a node: " + std::to_string(counts.unmatched) + "\n";
  out += "nodes without an oracle record: " + std::to_string(counts.unrecorded) + "\n";
  out += "positions compared: " + std::to_string(counts.positionsCompared) + ", different " +
         std::to_string(counts.positionsDifferent) + "\n";
  out += "adjusted positions compared: " + std::to_string(counts.adjustedCompared) +
         ", different " + std::to_string(counts.adjustedDifferent) + " (" +
         std::to_string(counts.adjustedMoved) + " moved by a line directive)\n";
  for (const CorpusDifference& d : comparer.Examples()) {
    out += "--- " + d.kind + " at " + d.file + ":" + std::to_string(d.start) + "-" +
           std::to_string(d.end) + "\n";
    out += "go/printer:\n" + d.want + "\n";
    out += "printer:\n" + d.got + "\n";
  }
  for (const PositionDifference& d : comparer.PositionExamples()) {
    out += "--- " + d.which + " of " + d.kind + " at " + d.file + ":" + std::to_string(d.start) +
           "-" + std::to_string(d.end) + "\n";
    out += "go/token: " + PositionText(d.want) + "\n";
    out += "model:    " + PositionText(d.got) + "\n";
  }
  return out;
}

}  // namespace quarlo::gomodel::printer
