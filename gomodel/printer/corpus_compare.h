// Comparing the printer with go/printer node by node over a loaded module:
// the differential test's engine, shared by the unit tests and the on-demand
// corpus run.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/errors/error.h"
#include "gomodel/ast/ast.h"
#include "gomodel/packages/packages.h"
#include "gomodel/token/position.h"

namespace quarlo::gomodel::printer {

// OraclePosition is go/token's spelling of a position, without the offset.
struct OraclePosition {
  std::string filename;
  int line = 0;
  int column = 0;

  bool operator==(const OraclePosition&) const = default;
};

// OracleRecord is one line of the oracle's print command: a node, where it
// stands, and how go/printer prints it.
struct OracleRecord {
  std::string file;
  std::string kind;  // the go/ast type name, e.g. "BinaryExpr"
  int start = 0;     // byte offsets of the node's range in the file
  int end = 0;
  OraclePosition startPos;  // go/token's positions of start and end as parsed
  OraclePosition endPos;
  OraclePosition startAdj;  // ... and with the line directives applied
  OraclePosition endAdj;
  std::string text;
};

// ParseOracleRecord reads one JSON line of the oracle's output. The error
// names lineNumber and what is wrong with the line.
base::errors::Error ParseOracleRecord(std::string_view line, int64_t lineNumber,
                                      OracleRecord* record);

// CorpusCounts are the totals of a comparison.
struct CorpusCounts {
  int64_t compared = 0;          // records matched with a node of the model
  int64_t equal = 0;             // ... that printed the same
  int64_t different = 0;         // ... that printed differently
  int64_t differentOneLine = 0;  // ... of these, where go/printer's text is one line
  int64_t unmatched = 0;         // records with no node of that kind and range in the model
  int64_t unrecorded = 0;        // nodes of the model's compared files that no record named

  // Each matched node's start and end, spelled by the model's file set.
  int64_t positionsCompared = 0;   // as parsed
  int64_t positionsDifferent = 0;  // ... not as go/token spells them
  int64_t adjustedCompared = 0;    // with the line directives applied
  int64_t adjustedDifferent = 0;   // ... not as go/token spells them
  int64_t adjustedMoved = 0;       // adjusted positions that go/token moves off the parsed one
};

// CorpusDifference is one node that printed differently.
struct CorpusDifference {
  std::string file;
  std::string kind;
  int start = 0;
  int end = 0;
  std::string want;  // go/printer's text
  std::string got;   // this printer's text
};

// PositionDifference is one position of a matched node that the model spells
// differently from go/token.
struct PositionDifference {
  std::string file;
  std::string kind;
  int start = 0;
  int end = 0;
  std::string which;    // "start", "end", "adjusted start" or "adjusted end"
  OraclePosition want;  // go/token's
  OraclePosition got;   // the model's
};

// CorpusComparer matches oracle records with the nodes of a loaded module by
// file, offsets and kind, prints each matched node, spells its start and end
// positions, and counts the results.
// Records are expected grouped by file, as the oracle writes them.
class CorpusComparer {
 public:
  // The module must outlive the comparer. At most maxExamples differences
  // are kept of each sort (print, position), and at most a few per node kind
  // or per file so that the examples vary.
  CorpusComparer(const packages::LoadedModule& module, size_t maxExamples);

  // Compare checks one record.
  void Compare(const OracleRecord& record);

  // Finish accounts for the last file; call it after the last record.
  void Finish();

  const CorpusCounts& Counts() const { return counts_; }
  const std::vector<CorpusDifference>& Examples() const { return examples_; }
  const std::vector<PositionDifference>& PositionExamples() const { return positionExamples_; }

 private:
  using Key = std::tuple<int, int, ast::NodeKind>;

  void IndexFile(const std::string& name);
  void CountUnrecorded();
  void KeepExample(const OracleRecord& record, std::string got);
  void ComparePositions(const OracleRecord& record, const ast::Node* node);
  bool ComparePosition(const OracleRecord& record, const char* which, token::Pos pos, bool adjusted,
                       const OraclePosition& want);

  const packages::LoadedModule& module_;
  size_t maxExamples_;
  std::unordered_map<std::string, const ast::File*> files_;
  std::unordered_map<std::string_view, ast::NodeKind> kinds_;
  std::string currentFile_;
  std::map<Key, std::vector<const ast::Node*>> nodes_;  // of the current file
  std::map<Key, size_t> used_;                          // matched so far, per key
  std::map<std::string, int> examplesPerKind_;
  CorpusCounts counts_;
  std::vector<CorpusDifference> examples_;
  std::map<std::string, int> positionExamplesPerFile_;
  std::vector<PositionDifference> positionExamples_;
};

// FormatCorpusReport renders the comparer's counts and examples for people to
// read.
std::string FormatCorpusReport(const CorpusComparer& comparer);

}  // namespace quarlo::gomodel::printer
