/*
 * Builds Warning values for rules. Each NewWarningAt* function first fills a fresh Warning through
 * newWarning with the rule, the message and the level. It then adds positions taken from AST
 * nodes, from explicit lists or from an SSA value, and wraps the result in a WarningBuilder. The
 * builder's With* setters each overwrite one field and return the builder, so calls chain before
 * Build copies the result out.
 */
#include "analyzer/analysis/warning_builder.h"

#include <utility>

#include "gomodel/ssa/value.h"

namespace quarlo::analysis {
namespace {

Warning newWarning(const Rule& rule, std::string message, int level) {
  Warning warning;
  warning.rule = &rule;
  // verbose is copied before message is moved from, so both start with the same text until
  // WithVerbose replaces it; in the other order verbose would copy a moved-from string.
  warning.verbose = message;
  warning.message = std::move(message);
  warning.level = level;
  return warning;
}

}  // namespace

WarningBuilder& WarningBuilder::WithVerbose(std::string verbose) {
  warning_.verbose = std::move(verbose);
  return *this;
}

WarningBuilder& WarningBuilder::WithCwe(uint32_t cweId) {
  warning_.cweId = cweId;
  return *this;
}

WarningBuilder& WarningBuilder::WithOwaspId(std::string owaspId) {
  warning_.owaspId = std::move(owaspId);
  return *this;
}

WarningBuilder& WarningBuilder::WithSecurityTags(std::vector<std::string> tags) {
  warning_.securityTags = std::move(tags);
  return *this;
}

WarningBuilder NewWarningAtNode(const Rule& rule, const gomodel::ast::Node& node,
                                std::string message, int level) {
  Warning warning = newWarning(rule, std::move(message), level);
  // One start and one end per node keep posStart and posEnd the same length.
  warning.posStart.push_back(node.Pos());
  warning.posEnd.push_back(node.End());
  return WarningBuilder(std::move(warning));
}

WarningBuilder NewWarningAtNodes(const Rule& rule,
                                 const std::vector<const gomodel::ast::Node*>& nodes,
                                 std::string message, int level) {
  Warning warning = newWarning(rule, std::move(message), level);
  for (const gomodel::ast::Node* node : nodes) {
    // Each null node goes to FailRule ahead of the dereference on the next line.
    if (node == nullptr) FailRule("a warning was given a nil node");
    warning.posStart.push_back(node->Pos());
    warning.posEnd.push_back(node->End());
  }
  return WarningBuilder(std::move(warning));
}

WarningBuilder NewWarningAtPoses(const Rule& rule, std::vector<gomodel::token::Pos> starts,
                                 std::vector<gomodel::token::Pos> ends, std::string message,
                                 int level) {
  Warning warning = newWarning(rule, std::move(message), level);
  // The lists are moved in unchanged, so the caller pairs each start with the end at the same
  // index.
  warning.posStart = std::move(starts);
  warning.posEnd = std::move(ends);
  return WarningBuilder(std::move(warning));
}

WarningBuilder NewWarningAtValue(const Rule& rule, const gomodel::ssa::Value& value,
                                 std::string message, int level) {
  // The value's single position is both start and end, a zero-width span: a pos of 42 gives
  // posStart {42} and posEnd {42}.
  gomodel::token::Pos pos = value.Pos();
  return NewWarningAtPoses(rule, {pos}, {pos}, std::move(message), level);
}

}  // namespace quarlo::analysis
