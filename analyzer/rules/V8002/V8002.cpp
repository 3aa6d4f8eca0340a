#include "analyzer/rules/V8002/V8002.h"

#include <algorithm>
#include <string>

#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/fresh_values.h"
#include "analyzer/utils/node_text.h"
#include "analyzer/utils/nodes_equal.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/info.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

constexpr int kLevel = 2;

// isMapIndex reports whether e indexes a map. m[k] = m[k] is left alone:
// it inserts the zero value for a missing key.
bool isMapIndex(const ast::Expr* e, const types::Info* info) {
  const auto* index = ast::As<ast::IndexExpr>(e);
  if (index == nullptr || info == nullptr) return false;
  const types::Type* t = info->TypeOf(index->X);
  return t != nullptr && types::Is<types::Map>(t->Underlying());
}

// isSelfAssignment reports whether lhs = rhs stores the value it reads. A
// target that receives or calls anything but len, cap or a conversion,
// x[<-ch] = x[<-ch] or gen()[0] = gen()[0], names a new place on each side.
bool isSelfAssignment(const ast::Expr* lhs, const ast::Expr* rhs, const types::Info* info) {
  if (lhs == nullptr || rhs == nullptr) return false;
  if (isMapIndex(lhs, info) || isMapIndex(rhs, info)) return false;
  return utils::NodesEqualConsiderSameObject(lhs, rhs, info) &&
         !utils::ExprYieldsFreshValue(lhs, info);
}

}  // namespace

std::unique_ptr<analysis::Rule> selfAssignmentRule::NewRule() const {
  return std::make_unique<selfAssignmentRule>();
}

void selfAssignmentRule::VisitAssignStmt(const ast::AssignStmt& node, analysis::RuleContext& ctx) {
  if (node.Tok != gomodel::token::Token::ASSIGN) return;
  size_t pairs = std::min(node.Lhs.size(), node.Rhs.size());
  for (size_t k = 0; k < pairs; ++k) {
    if (!isSelfAssignment(node.Lhs[k], node.Rhs[k], ctx.TypesInfo)) continue;
    std::string target = utils::NodeToString(node.Lhs[k], ctx.Fset);
    ctx.AddWarning(analysis::NewWarningAtNode(*this, node, "Self-assignment.", kLevel)
                       .WithVerbose("Self-assignment: '" + target + "' assigned to itself")
                       .Build());
  }
}

std::unique_ptr<analysis::Rule> NewV8002Rule() { return std::make_unique<selfAssignmentRule>(); }

}  // namespace quarlo::rules
