/*
 * Warns at an if statement whose then-block is non-empty and whose else is a plain block, not an
 * else-if, when utils::NodesEqual finds the two blocks equal using the type info. The comment
 * texts inside each block are then compared. The warning is level 1 when they match and level 2
 * when they differ. It points at both blocks and carries CWE-691.
 */
#include "analyzer/rules/V8005/V8005.h"

#include <string>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/node_positions.h"
#include "analyzer/utils/nodes_equal.h"
#include "analyzer/utils/tree_search.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;

constexpr char kMessage[] = "The 'then' statement is equivalent to the 'else' statement.";
constexpr unsigned kCwe = 691;

// commentsInside returns the comment texts within block, the analyzer's
// control comments left out; no file means no comments are known.
std::string commentsInside(const ast::BlockStmt& block, const ast::File* file) {
  if (file == nullptr) return "";
  return utils::GetCommentsBetween(file->Comments, block.Lbrace, block.End());
}

}  // namespace

std::unique_ptr<analysis::Rule> identicalBranchesRule::NewRule() const {
  return std::make_unique<identicalBranchesRule>();
}

void identicalBranchesRule::VisitIfStmt(const ast::IfStmt& node, analysis::RuleContext& ctx) {
  const ast::BlockStmt* then = node.Body;
  const auto* otherwise = ast::As<ast::BlockStmt>(node.Else);
  // An empty then-block is skipped, and so is an else-if, because As yields no BlockStmt for it.
  if (then == nullptr || then->List.empty() || otherwise == nullptr) return;
  if (!utils::NodesEqual(then, otherwise, ctx.TypesInfo)) return;
  const auto* file = utils::UpTo<ast::File>(ctx.Parents, &node);
  // When no enclosing File is found, both blocks yield the empty text, so the level stays 1.
  int level = commentsInside(*then, file) == commentsInside(*otherwise, file) ? 1 : 2;
  ctx.AddWarning(
      analysis::NewWarningAtNodes(*this, {then, otherwise}, kMessage, level).WithCwe(kCwe).Build());
}

std::unique_ptr<analysis::Rule> NewV8005Rule() { return std::make_unique<identicalBranchesRule>(); }

}  // namespace quarlo::rules
