#include "analyzer/rules/V8029/V8029.h"

#include <cstdint>
#include <string>
#include <utility>

#include "analyzer/analysis/afterNodeVisit.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/call_helpers.h"
#include "analyzer/utils/idents.h"
#include "gomodel/types/info.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;
using rulesUtils::ForInfo;

constexpr int kLevel = 2;
constexpr uint32_t kCwe = 691;

std::string message(std::string_view outerCounter, std::string_view innerCounter) {
  return "The outer loop counter '" + std::string(outerCounter) +
         "' is used in the condition of the inner loop. Perhaps the inner loop counter '" +
         std::string(innerCounter) + "' should be used instead.";
}

// callsMoreThanLength reports whether cond calls anything but len or cap,
// whose results stand for the bound rather than compute a new one.
bool callsMoreThanLength(const ast::Expr& cond) {
  bool found = false;
  ast::Preorder(&cond, [&found](const ast::Node* n) {
    const auto* call = ast::As<ast::CallExpr>(n);
    if (call == nullptr) return;
    std::string_view name = utils::GetCallName(call);
    if (name != "len" && name != "cap") found = true;
  });
  return found;
}

bool isPackageLevel(const types::Var& var) {
  return var.Pkg() != nullptr && var.Parent() == var.Pkg()->Scope();
}

// isVariableOfThisFile reports whether id names a variable declared in the
// file that holds id: a parameter, receiver, result or local variable, or
// a variable declared at the top level of that file. Fields, constants,
// functions, types, imported names and the variables that other files of
// the package declare are not. These are the names that a resolution of
// the file's own declarations, made without the rest of the package, links
// to a variable.
bool isVariableOfThisFile(const ast::Ident& id, const analysis::RuleContext& ctx) {
  const auto* var = types::As<types::Var>(ctx.TypesInfo->ObjectOf(&id));
  if (var == nullptr || var->Parent() == nullptr) return false;
  switch (var->Kind()) {
    case types::VarKind::LocalVar:
    case types::VarKind::ParamVar:
    case types::VarKind::ResultVar:
    case types::VarKind::RecvVar:
      break;
    case types::VarKind::PackageVar:
      if (!isPackageLevel(*var)) return false;
      break;
    default:
      return false;
  }
  const gomodel::token::File* declaredIn = ctx.Fset->File(var->Pos());
  return declaredIn != nullptr && declaredIn == ctx.Fset->File(id.Pos());
}

// conditionVariables lists the identifiers of cond that name variables of
// this file, depth-first, the first identifier of each variable only.
std::vector<const ast::Ident*> conditionVariables(const ast::Expr& cond,
                                                  const analysis::RuleContext& ctx) {
  std::vector<const ast::Ident*> out;
  std::unordered_set<const types::Object*> seen;
  for (const ast::Ident* id : utils::CollectIdents(&cond)) {
    if (!isVariableOfThisFile(*id, ctx)) continue;
    if (seen.insert(ctx.TypesInfo->ObjectOf(id)).second) out.push_back(id);
  }
  return out;
}

// controlVariablesOf is what the rule takes for a loop's counters: those its
// init statement names, then those its post statement changes.
std::vector<const ast::Ident*> controlVariablesOf(const ast::ForStmt& node,
                                                  analysis::RuleContext& ctx) {
  std::vector<const ast::Ident*> out = rulesUtils::CollectControlVariables(node, ctx);
  for (const ast::Ident* id : rulesUtils::CollectChangedVariables(node.Post, ctx)) {
    out.push_back(id);
  }
  return out;
}

}  // namespace

std::unique_ptr<analysis::Rule> outerCounterInInnerConditionRule::NewRule() const {
  return std::make_unique<outerCounterInInnerConditionRule>();
}

void outerCounterInInnerConditionRule::VisitForStmt(const ast::ForStmt& node,
                                                    analysis::RuleContext& ctx) {
  ForInfo current{&node, controlVariablesOf(node, ctx), {}};
  examine(current, ctx);
  activeFors.push_back(std::move(current));
  analysis::ExecuteAfterNodeVisit(ctx, node, [this](const ast::ForStmt&, analysis::RuleContext&) {
    if (!activeFors.empty()) activeFors.pop_back();
  });
}

void outerCounterInInnerConditionRule::examine(const ForInfo& current, analysis::RuleContext& ctx) {
  const ast::ForStmt& loop = *current.Node;
  if (loop.Init == nullptr || loop.Cond == nullptr || loop.Post == nullptr) return;
  if (activeFors.empty() || ctx.TypesInfo == nullptr || ctx.Fset == nullptr) return;
  if (callsMoreThanLength(*loop.Cond) || current.ControlVariables.empty()) return;

  // innerTarget is the outer counter found in the condition, outerTarget
  // the inner loop's counter that was probably meant.
  std::vector<std::pair<const ast::Ident*, const ast::Ident*>> pairs;
  for (const ast::Ident* variable : conditionVariables(*loop.Cond, ctx)) {
    if (rulesUtils::ContainsIdent(current.ControlVariables, *variable, ctx)) return;
    for (const ForInfo& outer : activeFors) {
      if (!rulesUtils::ContainsIdent(outer.ControlVariables, *variable, ctx)) continue;
      if (reported.insert(variable).second) {
        pairs.emplace_back(variable, current.ControlVariables[0]);
      }
    }
  }
  if (pairs.size() != 1) return;
  const auto& [innerTarget, outerTarget] = pairs[0];
  ctx.AddWarning(analysis::NewWarningAtNodes(*this, {innerTarget, outerTarget},
                                             message(innerTarget->Name, outerTarget->Name), kLevel)
                     .WithCwe(kCwe)
                     .Build());
}

std::unique_ptr<analysis::Rule> NewV8029Rule() {
  return std::make_unique<outerCounterInInnerConditionRule>();
}

}  // namespace quarlo::rules
