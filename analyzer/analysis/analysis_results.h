// What a walk leaves besides warnings: the failure of a rule, and the fail
// records that stand in the report for a file that could not be analysed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analyzer/analysis/diagnostic.h"
#include "analyzer/analyzerErrors/kinds.h"
#include "gomodel/ast/ast.h"

namespace quarlo::analysis {

// AnalyzerRuleError is the failure the walker raises when a rule fails: it is
// thrown from the failing node to the per-file capture of the walk and then
// kept as the cause of the AnalyzerPanicError the walk returns.
class AnalyzerRuleError : public analyzerErrors::ErrorValue {
 public:
  AnalyzerRuleError(const gomodel::ast::Node* node, std::string message, uint64_t line,
                    std::string trace)
      : node_(node), message_(std::move(message)), line_(line), trace_(std::move(trace)) {}

  // Node is the node whose visit failed; nullptr in the SSA walk.
  const gomodel::ast::Node* Node() const { return node_; }
  // Line is the line of the failure point.
  uint64_t Line() const { return line_; }
  // Trace says where the failure happened: the rule, the operation and the position.
  const std::string& Trace() const { return trace_; }

  std::string Error() const override { return message_; }

 private:
  const gomodel::ast::Node* node_;
  std::string message_;
  uint64_t line_;
  std::string trace_;
};

// The codes of the fail records.
inline constexpr const char* kUnreadableFileCode = "V081";
inline constexpr const char* kCriticalErrorCode = "V082";
inline constexpr const char* kTimeoutCode = "V083";

// NewFailRecord returns a diagnostic of level 0 with one position in file at
// line (0 for none) and nothing else: no columns, hashes, CWE or SAST id.
Diagnostic NewFailRecord(std::string code, std::string message, std::string file,
                         uint64_t line = 0);

// UnreadableFileRecord is the V081 record of a file that could not be read.
Diagnostic UnreadableFileRecord(std::string file);

// CriticalErrorRecord is the V082 record of a rule that failed at line of file.
Diagnostic CriticalErrorRecord(std::string file, uint64_t line);

// TimeoutRecord is the V083 record of a file whose analysis ran out of time.
Diagnostic TimeoutRecord(std::string file);

// FileResult is what one walk, or the whole analysis, of a file produced.
struct FileResult {
  std::vector<Diagnostic> diagnostics;
  analyzerErrors::Error error;
};

}  // namespace quarlo::analysis
