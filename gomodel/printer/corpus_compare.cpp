#include "gomodel/printer/corpus_compare.h"

#include <nlohmann/json.hpp>

#include "gomodel/ast/schema.h"
#include "gomodel/printer/printer.h"

namespace quarlo::gomodel::printer {

namespace {

constexpr int kExamplesPerKind = 3;

analyzerErrors::Error RecordError(int64_t lineNumber, const std::string& what) {
  return analyzerErrors::NewError("oracle output line " + std::to_string(lineNumber) + ": " + what);
}

bool IsPrintedKind(ast::NodeKind kind) { return ast::IsExprKind(kind) || ast::IsStmtKind(kind); }

}  // namespace

analyzerErrors::Error ParseOracleRecord(std::string_view line, int64_t lineNumber,
                                        OracleRecord* record) {
  const nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
  if (value.is_discarded() || !value.is_object()) {
    return RecordError(lineNumber, "not a JSON object");
  }
  for (const char* key : {"file", "kind", "text"}) {
    if (!value.contains(key) || !value[key].is_string()) {
      return RecordError(lineNumber, std::string("no text field \"") + key + "\"");
    }
  }
  for (const char* key : {"start", "end"}) {
    if (!value.contains(key) || !value[key].is_number_integer()) {
      return RecordError(lineNumber, std::string("no integer field \"") + key + "\"");
    }
  }
  record->file = value["file"].get<std::string>();
  record->kind = value["kind"].get<std::string>();
  record->text = value["text"].get<std::string>();
  record->start = value["start"].get<int>();
  record->end = value["end"].get<int>();
  return nullptr;
}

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
    const int start = fset.PositionFor(n->Pos(), false).Offset;
    const int end = fset.PositionFor(n->End(), false).Offset;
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
  size_t& used = used_[key];
  if (found == nodes_.end() || used >= found->second.size()) {
    ++counts_.unmatched;
    return;
  }
  const ast::Node* node = found->second[used++];
  ++counts_.compared;
  std::string got = Print(module_.FSet, node);
  if (got == record.text) {
    ++counts_.equal;
    return;
  }
  ++counts_.different;
  if (record.text.find('\n') == std::string::npos) ++counts_.differentOneLine;
  KeepExample(record, std::move(got));
}

void CorpusComparer::KeepExample(const OracleRecord& record, std::string got) {
  if (examples_.size() >= maxExamples_) return;
  int& forKind = examplesPerKind_[record.kind];
  if (forKind >= kExamplesPerKind) return;
  ++forKind;
  examples_.push_back(CorpusDifference{record.file, record.kind, record.start, record.end,
                                       record.text, std::move(got)});
}

std::string FormatCorpusReport(const CorpusCounts& counts,
                               const std::vector<CorpusDifference>& examples) {
  std::string out;
  out += "nodes compared: " + std::to_string(counts.compared) + "\n";
  out += "equal: " + std::to_string(counts.equal) + "\n";
  out += "different: " + std::to_string(counts.different) + " (" +
         std::to_string(counts.differentOneLine) + " on one line)\n";
  out += "oracle records without a node: " + std::to_string(counts.unmatched) + "\n";
  out += "nodes without an oracle record: " + std::to_string(counts.unrecorded) + "\n";
  for (const CorpusDifference& d : examples) {
    out += "--- " + d.kind + " at " + d.file + ":" + std::to_string(d.start) + "-" +
           std::to_string(d.end) + "\n";
    out += "go/printer:\n" + d.want + "\n";
    out += "printer:\n" + d.got + "\n";
  }
  return out;
}

}  // namespace quarlo::gomodel::printer
