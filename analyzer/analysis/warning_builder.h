// Warnings as rules raise them: raw positions, texts, a certainty level and
// security identifiers, built step by step and resolved by RuleContext::AddWarning.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analyzer/analysis/rule.h"
#include "gomodel/ast/ast.h"
#include "gomodel/token/position.h"

namespace quarlo::gomodel::ssa {
struct Value;
}  // namespace quarlo::gomodel::ssa

namespace quarlo::analysis {

// Warning is one finding of a rule before it is resolved into a Diagnostic.
struct Warning {
  const Rule* rule = nullptr;  // its Name becomes the diagnostic's code
  std::vector<gomodel::token::Pos> posStart;
  std::vector<gomodel::token::Pos> posEnd;  // one per start position
  std::string message;
  int level = 0;        // certainty: 1 most certain, 3 least
  std::string verbose;  // the detailed text; message unless set
  uint32_t cweId = 0;   // 0 for none
  std::string owaspId;  // empty for none
  std::vector<std::string> securityTags;
};

// WarningBuilder holds a Warning under construction; its setters chain.
class WarningBuilder {
 public:
  explicit WarningBuilder(Warning warning) : warning_(std::move(warning)) {}

  WarningBuilder& WithVerbose(std::string verbose);
  WarningBuilder& WithCwe(uint32_t cweId);
  WarningBuilder& WithOwaspId(std::string owaspId);
  WarningBuilder& WithSecurityTags(std::vector<std::string> tags);

  // Build returns the finished warning.
  Warning Build() const { return warning_; }

 private:
  Warning warning_;
};

// NewWarningAtNode starts a warning covering node.
WarningBuilder NewWarningAtNode(const Rule& rule, const gomodel::ast::Node& node,
                                std::string message, int level);

// NewWarningAtNodes starts a warning with one position per node, in order.
WarningBuilder NewWarningAtNodes(const Rule& rule,
                                 const std::vector<const gomodel::ast::Node*>& nodes,
                                 std::string message, int level);

// NewWarningAtPoses starts a warning at the given start and end positions.
WarningBuilder NewWarningAtPoses(const Rule& rule, std::vector<gomodel::token::Pos> starts,
                                 std::vector<gomodel::token::Pos> ends, std::string message,
                                 int level);

// NewWarningAtValue starts a warning at the position of an SSA value (a
// parameter's declaration, an instruction's token), as start and end.
WarningBuilder NewWarningAtValue(const Rule& rule, const gomodel::ssa::Value& value,
                                 std::string message, int level);

}  // namespace quarlo::analysis
