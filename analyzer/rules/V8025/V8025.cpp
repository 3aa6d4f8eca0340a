#include "analyzer/rules/V8025/V8025.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/node_text.h"
#include "gomodel/strconv/quote.h"
#include "gomodel/types/info.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/lookup.h"
#include "gomodel/types/methodset.h"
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

// earlierCases are the interface cases met so far, indexed so that a later
// type is tried only against interfaces whose first method it has (or that
// have none): long switches of many interfaces stay near linear.
class earlierCases {
 public:
  void Add(const earlierCase& c) {
    const auto* iface = types::As<types::Interface>(c.type->Underlying());
    if (iface->NumMethods() == 0) {
      withoutMethods_.push_back(all_.size());
    } else {
      byFirstMethod_[iface->Method(0)->Id()].push_back(all_.size());
    }
    all_.push_back(c);
  }

  // Covering returns up to limit of the cases whose interface t implements,
  // latest first.
  std::vector<const ast::Expr*> Covering(const types::Type* t, size_t limit) const {
    std::vector<const ast::Expr*> found;
    for (size_t i : candidates(t)) {
      if (found.size() == limit) break;
      const auto* iface = types::As<types::Interface>(all_[i].type->Underlying());
      if (types::Implements(t, iface)) found.push_back(all_[i].expr);
    }
    return found;
  }

 private:
  // candidates are the indices of the cases that t may implement, latest
  // first: those with no methods and those whose first method t has. A
  // type parameter's methods come from its constraint, so it is tried
  // against every case.
  std::vector<size_t> candidates(const types::Type* t) const {
    std::vector<size_t> out;
    if (types::Is<types::TypeParam>(types::Unalias(t))) {
      for (size_t i = 0; i < all_.size(); ++i) out.push_back(i);
    } else {
      out = withoutMethods_;
      auto add = [&](const types::Object* m) {
        auto it = byFirstMethod_.find(m->Id());
        if (it != byFirstMethod_.end()) out.insert(out.end(), it->second.begin(), it->second.end());
      };
      if (const auto* iface = types::As<types::Interface>(t->Underlying())) {
        for (const types::Func* m : iface->Methods()) add(m);
      } else {
        types::MethodSet set = types::NewMethodSet(t);
        for (int i = 0; i < set.Len(); ++i) add(set.At(i).Obj());
      }
    }
    std::sort(out.begin(), out.end(), std::greater<size_t>());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

  std::vector<earlierCase> all_;
  std::unordered_map<std::string, std::vector<size_t>> byFirstMethod_;
  std::vector<size_t> withoutMethods_;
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
  earlierCases earlier;
  for (const ast::Stmt* stmt : node.Body->List) {
    const auto* clause = ast::As<ast::CaseClause>(stmt);
    if (clause == nullptr) continue;
    // The types of one clause do not cover each other: they join the
    // earlier cases when the whole clause is done. Only interfaces can cover
    // others, so only they join.
    std::vector<earlierCase> joining;
    for (const ast::Expr* e : clause->List) {
      const types::Type* t = e == nullptr ? nullptr : recordedType(e, *ctx.TypesInfo);
      if (t == nullptr) continue;
      std::vector<const ast::Node*> nodes = {e};
      for (const ast::Expr* covering : earlier.Covering(t, kMaxNodes - 1)) {
        nodes.push_back(covering);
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
    for (const earlierCase& c : joining) earlier.Add(c);
  }
}

std::unique_ptr<analysis::Rule> NewV8025Rule() {
  return std::make_unique<unreachableTypeCaseRule>();
}

}  // namespace quarlo::rules
