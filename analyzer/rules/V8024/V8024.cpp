#include "analyzer/rules/V8024/V8024.h"

#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <string>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/node_text.h"
#include "gomodel/types/info.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/lookup.h"
#include "gomodel/types/named.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"
#include "gomodel/types/predicates.h"
#include "gomodel/types/typestring.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

constexpr int kCertainLevel = 2;
constexpr int kEmbeddedLevel = 3;
// kMaxEmbeddingDepth bounds the walk through embedded interfaces, which
// only erroneous code makes cyclic.
constexpr int kMaxEmbeddingDepth = 64;

constexpr const char* kMessage =
    "Redundant type assertion. The type of a variable already embeds the type that is checked "
    "using type assertion.";

// bannedPkgs are the names of packages whose interfaces are asserted to
// without need often enough that such a finding is more certain.
constexpr std::array<std::string_view, 19> bannedPkgs = {
    "io",     "ast", "time",  "testing", "bufio", "math",  "flag",  "maps",   "encoding", "unicode",
    "regexp", "log", "image", "html",    "hash",  "types", "token", "errors", "net"};

// isWrittenOutInterface reports whether printed is an interface type spelt
// in place, with at least one element.
bool isWrittenOutInterface(const std::string& printed) {
  static const RE2 kPattern(R"(interface\{.+\})");
  return RE2::PartialMatch(printed, kPattern);
}

// embeds reports whether target is identical to a type that iface embeds,
// or that an interface embedded in it embeds, at any depth.
bool embeds(const types::Interface* iface, const types::Type* target, int depth) {
  if (depth > kMaxEmbeddingDepth) return false;
  for (int i = 0; i < iface->NumEmbeddeds(); ++i) {
    const types::Type* embedded = iface->EmbeddedType(i);
    if (types::Identical(embedded, target)) return true;
    const auto* inner = types::As<types::Interface>(embedded->Underlying());
    if (inner != nullptr && embeds(inner, target, depth + 1)) return true;
  }
  return false;
}

// fromBannedPackage reports whether t is a named type (of a generic type,
// its origin) declared in a package named as one of bannedPkgs.
bool fromBannedPackage(const types::Type* t) {
  const auto* named = types::As<types::Named>(types::Unalias(t));
  if (named == nullptr || named->Origin()->Obj() == nullptr) return false;
  const types::Package* pkg = named->Origin()->Obj()->Pkg();
  return pkg != nullptr &&
         std::find(bannedPkgs.begin(), bannedPkgs.end(), pkg->Name()) != bannedPkgs.end();
}

// shortTypeName drops the import path from a printed type: "io.Reader",
// "model.Store".
std::string shortTypeName(const std::string& printed) {
  size_t slash = printed.rfind('/');
  return slash == std::string::npos ? printed : printed.substr(slash + 1);
}

}  // namespace

std::unique_ptr<analysis::Rule> redundantAssertionRule::NewRule() const {
  return std::make_unique<redundantAssertionRule>();
}

void redundantAssertionRule::VisitTypeAssertExpr(const ast::TypeAssertExpr& node,
                                                 analysis::RuleContext& ctx) {
  if (node.Type == nullptr || node.X == nullptr || ctx.TypesInfo == nullptr) return;
  const types::Type* asserted = ctx.TypesInfo->TypeOf(node.Type);
  const types::Type* held = ctx.TypesInfo->TypeOf(node.X);
  if (asserted == nullptr || held == nullptr) return;
  if (types::Is<types::TypeParam>(types::Unalias(asserted))) return;
  std::string printed = types::TypeString(asserted, nullptr);
  if (isWrittenOutInterface(printed)) return;
  const auto* assertedIface = types::As<types::Interface>(asserted->Underlying());
  const auto* heldIface = types::As<types::Interface>(held->Underlying());
  if (assertedIface == nullptr || heldIface == nullptr) return;

  bool identical = types::Identical(held, asserted);
  int level = 0;
  if (identical || printed == "any" || printed == "interface{}") {
    level = kCertainLevel;
  } else if (embeds(heldIface, asserted, 0)) {
    level = kEmbeddedLevel;
  } else {
    return;
  }
  if (fromBannedPackage(asserted)) level = kCertainLevel;
  if (!types::Implements(held, assertedIface)) return;

  std::string expr = utils::ExprToString(node.X, ctx.Fset);
  const char* kind = ast::Is<ast::Ident>(node.X) ? "variable" : "expression";
  std::string name = shortTypeName(printed);
  std::string detail = identical ? "Redundant type assertion. The '" + expr + "' " + kind +
                                       " already has the '" + name + "' type."
                                 : "Redundant type assertion. The type of '" + expr + "' " + kind +
                                       " already embeds the '" + name + "' type.";
  ctx.AddWarning(
      analysis::NewWarningAtNode(*this, node, kMessage, level).WithVerbose(detail).Build());
}

std::unique_ptr<analysis::Rule> NewV8024Rule() {
  return std::make_unique<redundantAssertionRule>();
}

}  // namespace quarlo::rules
