#include "analyzer/rules/V8012/V8012.h"

#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/call_helpers.h"
#include "analyzer/utils/expr_helpers.h"
#include "analyzer/utils/idents.h"
#include "analyzer/utils/modified_between.h"
#include "analyzer/utils/node_text.h"
#include "analyzer/utils/nodes_equal.h"
#include "analyzer/utils/package_level.h"
#include "analyzer/utils/tree_search.h"
#include "gomodel/types/info.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;
using gomodel::token::Token;

constexpr char kMessage[] =
    "Function always returns the same value. Consider inspecting the function.";
constexpr int kLevel = 2;
constexpr unsigned kCwe = 393;
constexpr unsigned kModificationOptions = utils::MethodCallOnTarget |
                                          utils::MethodCallOnTargetSelector |
                                          utils::TargetAsArgument | utils::FieldOfTarget;

// resultFields is what the rule needs of a declaration's result list: the
// indexes of the fields whose first name is "_", and whether any field is
// named.
struct resultFields {
  std::set<size_t> discarded;
  bool named = false;
};

resultFields resultFieldsOf(const ast::FuncDecl& decl) {
  resultFields fields;
  const ast::FieldList* results = decl.Type == nullptr ? nullptr : decl.Type->Results;
  if (results == nullptr) return fields;
  for (size_t i = 0; i < results->List.size(); ++i) {
    const ast::Field* field = results->List[i];
    if (field == nullptr || field->Names.empty()) continue;
    fields.named = true;
    const ast::Ident* first = field->Names.front();
    if (first != nullptr && first->Name == "_") fields.discarded.insert(i);
  }
  return fields;
}

// readsChangedPackageLevelObject reports whether body reads a package-level
// variable, function, type or constant that body itself may change. Each
// object is asked about once: the question depends on the object alone.
bool readsChangedPackageLevelObject(const ast::BlockStmt& body, const analysis::RuleContext& ctx) {
  std::unordered_set<const types::Object*> asked;
  for (const ast::Ident* id : utils::CollectIdents(&body)) {
    if (utils::GetConstValue(id, ctx.TypesInfo) != nullptr) continue;
    if (!utils::MentionsPackageLevelObject(id, ctx.TypesInfo)) continue;
    if (!asked.insert(ctx.TypesInfo->ObjectOf(id)).second) continue;
    if (utils::IsModifiedBetween(*id, body, body, ctx, kModificationOptions)) return true;
  }
  return false;
}

bool receiverMayChange(const ast::FuncDecl& decl, const analysis::RuleContext& ctx) {
  const ast::Ident* receiver = utils::GetFuncReceiver(&decl);
  return receiver != nullptr &&
         utils::IsModifiedBetween(*receiver, decl, decl, ctx, kModificationOptions);
}

// returnsOf is the result lists of the body's return statements, in source
// order, and whether a return without results was met.
struct returnsOf {
  std::vector<const ast::ReturnStmt*> withResults;
  bool empty = false;
};

// collectReturns walks body outside function literals and declarations;
// nullopt when it meets a send or a receive, whose values come from
// elsewhere.
std::optional<returnsOf> collectReturns(const ast::BlockStmt& body) {
  returnsOf found;
  bool communicates = false;
  ast::Inspect(&body, [&](const ast::Node* n) {
    if (communicates || n == nullptr) return false;
    if (ast::Is<ast::FuncLit>(n) || ast::Is<ast::Decl>(n)) return false;
    const auto* unary = ast::As<ast::UnaryExpr>(n);
    if (ast::Is<ast::SendStmt>(n) || (unary != nullptr && unary->Op == Token::ARROW)) {
      communicates = true;
      return false;
    }
    if (const auto* ret = ast::As<ast::ReturnStmt>(n)) {
      if (ret->Results.empty()) {
        found.empty = true;
      } else {
        found.withResults.push_back(ret);
      }
    }
    return true;
  });
  if (communicates) return std::nullopt;
  return found;
}

// sameConstants returns the results of the first return, at the positions
// that are not discarded, when each is a constant and every other return
// gives the same there; empty otherwise.
std::vector<const ast::Expr*> sameConstants(const returnsOf& returns,
                                            const std::set<size_t>& discarded,
                                            const types::Info* info) {
  const ast::ReturnStmt& reference = *returns.withResults.front();
  std::vector<const ast::Expr*> values;
  for (size_t i = 0; i < reference.Results.size(); ++i) {
    if (discarded.contains(i)) continue;
    const ast::Expr* value = reference.Results[i];
    if (utils::GetConstValue(value, info) == nullptr) return {};
    for (size_t r = 1; r < returns.withResults.size(); ++r) {
      const ast::ReturnStmt& other = *returns.withResults[r];
      if (other.Results.size() != reference.Results.size()) return {};
      if (!utils::NodesEqualConsiderSameObject(value, other.Results[i], info)) return {};
    }
    values.push_back(value);
  }
  return values;
}

std::string detailedText(const std::vector<const ast::Expr*>& values,
                         const analysis::RuleContext& ctx) {
  std::string quoted;
  for (const ast::Expr* value : values) {
    if (!quoted.empty()) quoted += ", ";
    quoted += "'" + utils::NodeToString(value, ctx.Fset) + "'";
  }
  return "Function always returns the same value: '" + quoted +
         "'. Consider inspecting the function.";
}

}  // namespace

std::unique_ptr<analysis::Rule> sameReturnValueRule::NewRule() const {
  return std::make_unique<sameReturnValueRule>();
}

void sameReturnValueRule::VisitFuncDecl(const ast::FuncDecl& node, analysis::RuleContext& ctx) {
  if (node.Body == nullptr) return;
  resultFields fields = resultFieldsOf(node);
  if (utils::ExprHasCall(node.Body)) return;
  if (readsChangedPackageLevelObject(*node.Body, ctx) || receiverMayChange(node, ctx)) return;
  std::optional<returnsOf> returns = collectReturns(*node.Body);
  if (!returns.has_value() || (fields.named && returns->empty)) return;
  if (returns->withResults.size() < 2) return;
  std::vector<const ast::Expr*> values = sameConstants(*returns, fields.discarded, ctx.TypesInfo);
  if (values.empty()) return;
  ctx.AddWarning(analysis::NewWarningAtNode(*this, node, kMessage, kLevel)
                     .WithVerbose(detailedText(values, ctx))
                     .WithCwe(kCwe)
                     .Build());
}

std::unique_ptr<analysis::Rule> NewV8012Rule() { return std::make_unique<sameReturnValueRule>(); }

}  // namespace quarlo::rules
