// RuleContext: what a rule sees of the file it is visiting, and where its
// warnings go.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analyzer/analysis/afterNodeVisit.h"
#include "analyzer/analysis/diagnostic.h"
#include "analyzer/analysis/fact_cache.h"
#include "analyzer/analysis/warning_builder.h"
#include "gomodel/ast/ast.h"
#include "gomodel/token/position.h"

namespace quarlo::gomodel::types {
struct Info;
}  // namespace quarlo::gomodel::types

namespace quarlo::precompute {
struct Info;
}  // namespace quarlo::precompute

namespace quarlo::analysis {

// ParentsMap maps every node of a file's tree to its immediate parent; the
// File root has no entry.
using ParentsMap = std::unordered_map<const gomodel::ast::Node*, const gomodel::ast::Node*>;

// TreeRoot returns the root of the tree that parents describes: the one node
// that is a parent without having one. nullptr when the table is empty.
const gomodel::ast::Node* TreeRoot(const ParentsMap& parents);

// RuleContext is the per-file context of one walk. The walk owns it; rules
// only read its fields and report through AddWarning.
class RuleContext {
 public:
  const gomodel::token::FileSet* Fset = nullptr;    // the position table of the file's module
  std::string FileName;                             // the path of the file under analysis
  const gomodel::types::Info* TypesInfo = nullptr;  // of the file's package; may be absent
  ParentsMap Parents;
  std::string FileSrc;  // the file's bytes as read at the start of the walk
  const precompute::Info* Precomputed = nullptr;

  // AddWarning resolves warning into a Diagnostic of this file: one position
  // per line, with line hashes, the chosen message, the false-alarm mark and
  // the SAST id. A position that cannot be resolved fails the reporting rule
  // (RuleFailure); a warning without any position is dropped.
  void AddWarning(const Warning& warning);

  // GetSourceBetween returns the source text from start up to end, clamped to
  // the file that holds start; empty when start is no position or not below end.
  std::string_view GetSourceBetween(gomodel::token::Pos start, gomodel::token::Pos end) const;

  // Parent returns the parent of node, or nullptr for the root and for nodes
  // outside the file.
  const gomodel::ast::Node* Parent(const gomodel::ast::Node& node) const;

  // Diagnostics returns what the walk has produced so far.
  const std::vector<Diagnostic>& Diagnostics() const { return result_; }
  std::vector<Diagnostic>& MutableDiagnostics() { return result_; }

  // PendingCallbacks is the table that ExecuteAfterNodeVisit fills and the walk drains.
  AfterNodeVisitTable& PendingCallbacks() { return afterNodeVisit_; }

  // Facts returns the fact T of this walk, made by T::Compute(*this) on the
  // first request and shared by every rule afterwards (fact_cache.h).
  template <typename T>
  const T& Facts() {
    return facts_.Get<T>(nullptr, [this] { return T::Compute(*this); });
  }
  // Facts returns the fact T of subject, made by T::Compute(*this, subject)
  // on the first request for that subject.
  template <typename T, typename Subject>
  const T& Facts(const Subject& subject) {
    return facts_.Get<T>(&subject, [this, &subject] { return T::Compute(*this, subject); });
  }

 private:
  std::vector<Diagnostic> result_;
  AfterNodeVisitTable afterNodeVisit_;
  FactCache facts_;
};

}  // namespace quarlo::analysis
