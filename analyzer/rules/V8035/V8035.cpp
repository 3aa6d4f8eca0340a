/*
 * Flags Go type assertions and type-switch cases between two interfaces that share a method name
 * whose signatures cannot agree. Both visitors read the types of the held and asserted expressions
 * from ctx.TypesInfo and pass the held type and the asserted interface to
 * findMethodsWithDifferentSignatures. Any non-empty result goes to report, which builds the short
 * and detailed messages. The type-switch visitor takes the switched operand from the first type
 * assertion in the switch's assignment. It then compares that operand with each interface case in
 * source order.
 */
#include "analyzer/rules/V8035/V8035.h"

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/tree_search.h"
#include "gomodel/types/assignability.h"
#include "gomodel/types/info.h"
#include "gomodel/types/methodset.h"
#include "gomodel/types/named.h"
#include "gomodel/types/object.h"
#include "gomodel/types/signature.h"
#include "gomodel/types/typestring.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

constexpr int kLevel = 1;
// kMaxListedMethods is how many differing methods the detailed text names.
constexpr size_t kMaxListedMethods = 3;

// interfaceOf is the interface underlying t, or nullptr.
const types::Interface* interfaceOf(const types::Type* t) {
  // A named type counts when its underlying type is an interface; a null t or any non-interface
  // type gives nullptr.
  return t == nullptr ? nullptr : types::As<types::Interface>(t->Underlying());
}

// interfaceName is t as the message shows it: a named interface qualified
// by its package's name, an interface written out without any package.
std::string interfaceName(const types::Type* t) {
  if (types::Is<types::Named>(t) || types::Is<types::Alias>(t)) {
    return types::TypeString(t, types::NameQualifier(nullptr));
  }
  return types::TypeString(t, [](const types::Package*) { return std::string(); });
}

// methodList quotes each name and joins them as an English list:
// 'a', 'a' and 'b', 'a', 'b', and 'c'.
std::string methodList(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    // A comma separates names only when there are more than two, and "and " goes before the last
    // name whenever there is more than one.
    if (i > 0) out += names.size() > 2 ? ", " : " ";
    if (i > 0 && i + 1 == names.size()) out += "and ";
    out += "'" + names[i] + "'";
  }
  return out;
}

void report(const analysis::Rule& rule, const ast::Node& at, const types::Type* held,
            const types::Type* asserted, const std::vector<std::string>& differing,
            analysis::RuleContext& ctx) {
  std::string names = "'" + interfaceName(held) + "' and '" + interfaceName(asserted) + "'";
  std::string message = "Type assertion is always false. Check the " + names +
                        " interfaces, as they contain methods with incompatible signatures.";
  // With more than kMaxListedMethods differing methods, the detailed text falls back to the short
  // message. For differing {Read, Close}, it reads "... contain the 'Read' and 'Close' methods
  // with incompatible signatures."
  std::string detail = differing.size() > kMaxListedMethods
                           ? message
                           : "Type assertion is always false. Check the " + names +
                                 " interfaces, as they contain the " + methodList(differing) +
                                 " methods with incompatible signatures.";
  ctx.AddWarning(analysis::NewWarningAtNode(rule, at, message, kLevel).WithVerbose(detail).Build());
}

}  // namespace

std::vector<std::string> findMethodsWithDifferentSignatures(const types::Type* l,
                                                            const types::Interface* r) {
  std::vector<std::string> differing;
  types::MethodSet lMethods = types::NewMethodSet(l);
  // Iterating r's methods keeps the result in r's order. A method of r that l's method set lacks
  // is not counted.
  for (const types::Func* m : r->Methods()) {
    const types::Selection* sel = lMethods.Lookup(m->Pkg(), m->Name());
    const auto* found = sel == nullptr ? nullptr : types::As<types::Func>(sel->Obj());
    // Origin() differs from the object itself for methods instantiated from generic ones, and
    // those are left out on either side.
    if (found == nullptr || found->Origin() != found || m->Origin() != m) continue;
    if (!types::AssignableTo(found->Signature(), m->Signature())) {
      differing.emplace_back(found->Name());
    }
  }
  return differing;
}

std::unique_ptr<analysis::Rule> impossibleAssertionRule::NewRule() const {
  return std::make_unique<impossibleAssertionRule>();
}

void impossibleAssertionRule::VisitTypeAssertExpr(const ast::TypeAssertExpr& node,
                                                  analysis::RuleContext& ctx) {
  if (node.Type == nullptr || node.X == nullptr || ctx.TypesInfo == nullptr) return;
  const types::Type* held = ctx.TypesInfo->TypeOf(node.X);
  const types::Type* asserted = ctx.TypesInfo->TypeOf(node.Type);
  const types::Interface* assertedIface = interfaceOf(asserted);
  // Both sides must be interfaces, or nothing is compared.
  if (interfaceOf(held) == nullptr || assertedIface == nullptr) return;
  std::vector<std::string> differing = findMethodsWithDifferentSignatures(held, assertedIface);
  if (!differing.empty()) report(*this, node, held, asserted, differing, ctx);
}

void impossibleAssertionRule::VisitTypeSwitchStmt(const ast::TypeSwitchStmt& node,
                                                  analysis::RuleContext& ctx) {
  if (node.Body == nullptr || ctx.TypesInfo == nullptr) return;
  // The guard x.(type) sits in node.Assign, alone or as the right side of v := x.(type). The first
  // type assertion found there supplies the switched operand.
  std::vector<const ast::TypeAssertExpr*> guards =
      utils::DescendantsOfType<ast::TypeAssertExpr>(node.Assign, true);
  if (guards.empty() || guards.front()->X == nullptr) return;
  const types::Type* held = ctx.TypesInfo->TypeOf(guards.front()->X);
  if (interfaceOf(held) == nullptr) return;
  for (const ast::Stmt* stmt : node.Body->List) {
    const auto* clause = ast::As<ast::CaseClause>(stmt);
    if (clause == nullptr) continue;
    for (const ast::Expr* e : clause->List) {
      if (e == nullptr) continue;
      const types::Type* asserted = ctx.TypesInfo->TypeOf(e);
      const types::Interface* assertedIface = interfaceOf(asserted);
      // A case naming a non-interface type is skipped and does not stop the scan.
      if (assertedIface == nullptr) continue;
      std::vector<std::string> differing = findMethodsWithDifferentSignatures(held, assertedIface);
      // A case that agrees with the switched interface may well be taken;
      // what follows it is not examined.
      if (differing.empty()) return;
      // The warning is placed on the clause, so a clause listing several conflicting interfaces
      // gets one warning for each of them.
      report(*this, *clause, held, asserted, differing, ctx);
    }
  }
}

std::unique_ptr<analysis::Rule> NewV8035Rule() {
  return std::make_unique<impossibleAssertionRule>();
}

}  // namespace quarlo::rules
