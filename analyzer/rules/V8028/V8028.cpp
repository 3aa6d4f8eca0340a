#include "analyzer/rules/V8028/V8028.h"

#include <cstdint>
#include <string>

#include "analyzer/analysis/afterNodeVisit.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/modified_between.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
using rulesUtils::ForInfo;

constexpr int kLevel = 2;
constexpr uint32_t kCwe = 691;

// A counter that its own body may change, directly or through any call
// that may reach it, is advanced some other way than by the post statement.
constexpr unsigned kModificationOptions =
    utils::MethodCallOnTarget | utils::MethodCallOnTargetSelector | utils::TargetAsArgument |
    utils::LockOrWaitCall | utils::PlainFunctionCall | utils::FunctionValueArgument |
    utils::FieldOfTarget;

std::string message(std::string_view changed, std::string_view counter) {
  return "The outer loop counter '" + std::string(changed) +
         "' is modified in the post statement of the inner loop. Perhaps the inner loop counter '" +
         std::string(counter) + "' should be modified instead.";
}

bool isChangedInBody(const ast::ForStmt& loop, const ast::Ident& counter,
                     const analysis::RuleContext& ctx) {
  if (loop.Body == nullptr) return false;
  return utils::IsModifiedBetween(counter, *loop.Body, *loop.Body, ctx, kModificationOptions);
}

}  // namespace

std::unique_ptr<analysis::Rule> outerCounterInInnerPostRule::NewRule() const {
  return std::make_unique<outerCounterInInnerPostRule>();
}

void outerCounterInInnerPostRule::VisitForStmt(const ast::ForStmt& node,
                                               analysis::RuleContext& ctx) {
  ForInfo current{&node, rulesUtils::CollectControlVariables(node, ctx),
                  rulesUtils::CollectChangedVariables(node.Post, ctx)};
  examine(current, ctx);
  activeFors.push_back(std::move(current));
  analysis::ExecuteAfterNodeVisit(ctx, node, [this](const ast::ForStmt&, analysis::RuleContext&) {
    if (!activeFors.empty()) activeFors.pop_back();
  });
}

// examine decides about current, a loop nested in the top of activeFors.
// The tests that only stop the examination are made cheapest first: the
// scan of the body for changes of the counter comes after the comparisons
// of the two loops' identifiers, which answer most loops.
void outerCounterInInnerPostRule::examine(const ForInfo& current, analysis::RuleContext& ctx) {
  if (activeFors.empty() || current.ControlVariables.size() != 1 ||
      current.ChangedVariables.size() != 1) {
    return;
  }
  const ast::Ident& counter = *current.ControlVariables[0];
  const ast::Ident& changed = *current.ChangedVariables[0];
  if (rulesUtils::ContainsIdent(current.ControlVariables, changed, ctx)) return;
  const ForInfo& outer = activeFors.back();
  if (rulesUtils::InitUsesParentCounter(*current.Node, outer.ControlVariables, ctx)) return;
  if (!rulesUtils::ContainsIdent(outer.ChangedVariables, changed, ctx)) return;
  if (isChangedInBody(*current.Node, counter, ctx)) return;
  if (rulesUtils::ContainsIdent(outer.ControlVariables, changed, ctx) &&
      !reported.insert(&changed).second) {
    return;
  }
  ctx.AddWarning(analysis::NewWarningAtNodes(*this, {&changed, outer.Node},
                                             message(changed.Name, counter.Name), kLevel)
                     .WithCwe(kCwe)
                     .Build());
}

std::unique_ptr<analysis::Rule> NewV8028Rule() {
  return std::make_unique<outerCounterInInnerPostRule>();
}

}  // namespace quarlo::rules
