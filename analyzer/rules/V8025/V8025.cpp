#include "analyzer/rules/V8025/V8025.h"

#include <string>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/node_text.h"
#include "gomodel/strconv/quote.h"
#include "gomodel/types/info.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/lookup.h"
#include "gomodel/types/named.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

constexpr int kLevel = 1;
constexpr unsigned kCweDeadCode = 561;
// kMaxNodes is how many positions one warning shows: the unreachable type
// and the latest earlier cases that cover it.
constexpr size_t kMaxNodes = 4;

constexpr const char* kMessage =
    "The case in the type switch is unreachable. A previous case already covers this type.";

// earlierCase is a type expression of an earlier clause with its type, an
// interface.
struct earlierCase {
  const ast::Expr* expr;
  const types::Type* type;
};

const types::Type* recordedType(const ast::Expr* e, const types::Info& info) {
  auto it = info.Types.find(e);
  return it == info.Types.end() ? nullptr : it->second.Type();
}

// mayCover reports whether a case of type t can take the values of later
// cases: it names an interface that is not a type parameter.
bool mayCover(const types::Type* t) {
  return !types::Is<types::TypeParam>(types::Unalias(t)) &&
         types::Is<types::Interface>(t->Underlying());
}

}  // namespace

std::unique_ptr<analysis::Rule> unreachableTypeCaseRule::NewRule() const {
  return std::make_unique<unreachableTypeCaseRule>();
}

void unreachableTypeCaseRule::VisitTypeSwitchStmt(const ast::TypeSwitchStmt& node,
                                                  analysis::RuleContext& ctx) {
  if (node.Body == nullptr || ctx.TypesInfo == nullptr) return;
  std::vector<earlierCase> earlier;
  for (const ast::Stmt* stmt : node.Body->List) {
    const auto* clause = ast::As<ast::CaseClause>(stmt);
    if (clause == nullptr) continue;
    // The types of one clause do not cover each other: they join the
    // earlier cases when the whole clause is done. Only interfaces can cover
    // others, so only they join, which keeps long switches of concrete types
    // linear.
    std::vector<earlierCase> joining;
    for (const ast::Expr* e : clause->List) {
      const types::Type* t = e == nullptr ? nullptr : recordedType(e, *ctx.TypesInfo);
      if (t == nullptr) continue;
      std::vector<const ast::Node*> nodes = {e};
      for (auto it = earlier.rbegin(); it != earlier.rend() && nodes.size() < kMaxNodes; ++it) {
        const auto* iface = types::As<types::Interface>(it->type->Underlying());
        if (types::Implements(t, iface)) nodes.push_back(it->expr);
      }
      if (nodes.size() > 1) {
        const auto* first = static_cast<const ast::Expr*>(nodes.back());
        std::string detail = "The case for the " +
                             gomodel::strconv::Quote(utils::ExprToString(e, ctx.Fset)) +
                             " type is unreachable. The previous case for the " +
                             gomodel::strconv::Quote(utils::ExprToString(first, ctx.Fset)) +
                             " type already covers this type.";
        ctx.AddWarning(analysis::NewWarningAtNodes(*this, nodes, kMessage, kLevel)
                           .WithVerbose(detail)
                           .WithCwe(kCweDeadCode)
                           .Build());
      }
      if (mayCover(t)) joining.push_back({e, t});
    }
    earlier.insert(earlier.end(), joining.begin(), joining.end());
  }
}

std::unique_ptr<analysis::Rule> NewV8025Rule() {
  return std::make_unique<unreachableTypeCaseRule>();
}

}  // namespace quarlo::rules
