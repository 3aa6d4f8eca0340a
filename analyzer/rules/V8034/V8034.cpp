#include "analyzer/rules/V8034/V8034.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "analyzer/analysis/afterNodeVisit.h"
#include "analyzer/analysis/context.h"
#include "analyzer/utils/call_helpers.h"
#include "analyzer/utils/name_patterns.h"
#include "analyzer/utils/node_positions.h"
#include "analyzer/utils/node_text.h"
#include "analyzer/utils/nodes_equal.h"
#include "analyzer/utils/tree_search.h"
#include "base/unicode/lower_case.h"
#include "base/utf8/utf8.h"
#include "gomodel/types/assignability.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/info.h"
#include "gomodel/types/object.h"
#include "gomodel/types/signature.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

constexpr uint32_t kCwe = 683;
constexpr char kExemptFile[] = "V8034Positive.go";

// ignoreParams are words that name a parameter whose position says more
// than its name: copy(dst, src) is called with any two names.
constexpr std::array<std::string_view, 9> ignoreParams = {
    "start", "begin", "end", "width", "height", "from", "dst", "dest", "src"};

// ignoreFuncs are words of callees whose arguments are meant to come in
// either order (compare, swap, min).
constexpr std::array<std::string_view, 18> ignoreFuncs = {
    "equal",    "less", "greater", "compare",   "join",  "invert", "reverse", "min",    "max",
    "contains", "swap", "sum",     "intersect", "union", "diff",   "replace", "rename", "changed"};

// allowedPairs are short names that are passed in either order by habit.
const std::array<std::array<std::string_view, 2>, 3> allowedPairs = {
    {{"a", "b"}, {"x", "y"}, {"i", "j"}}};

// level3Pairs are names whose exchange is often deliberate.
const std::array<std::array<std::string_view, 2>, 2> level3Pairs = {
    {{"min", "max"}, {"lhs", "rhs"}}};

// multiCallRange is the distance in lines within which another call of the
// same callee suggests that the calls differ in their arguments on purpose.
constexpr int multiCallRange = 15;

bool containsAny(std::string_view text, std::span<const std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [text](std::string_view w) { return text.find(w) != std::string_view::npos; });
}

bool equalsAny(std::string_view text, std::span<const std::string_view> words) {
  return std::find(words.begin(), words.end(), text) != words.end();
}

// inSameSet reports whether a and b, lower-cased, differ and both belong to
// one set of sets.
template <size_t N>
bool inSameSet(std::string_view a, std::string_view b,
               const std::array<std::array<std::string_view, 2>, N>& sets) {
  std::string la = base::unicode::LowerCase(a);
  std::string lb = base::unicode::LowerCase(b);
  if (la == lb) return false;
  for (const auto& set : sets) {
    if (equalsAny(la, set) && equalsAny(lb, set)) return true;
  }
  return false;
}

// argumentName is the identifier that names an argument: the argument
// itself or the selected name of a selector; nullptr for anything else.
const ast::Ident* argumentName(const ast::Expr* arg) {
  if (const auto* id = ast::As<ast::Ident>(arg)) return id;
  if (const auto* sel = ast::As<ast::SelectorExpr>(arg)) return sel->Sel;
  return nullptr;
}

// calleeObject is the object of the callee identifier or of the selected
// name of a selector callee.
const types::Object* calleeObject(const ast::CallExpr& call, const types::Info& info) {
  return info.ObjectOf(argumentName(call.Fun));
}

// isRecursiveCall reports whether call calls decl, the function it is in:
// its callee has the very signature of decl, or, for a method called through
// a selector (whose type is the signature without the receiver), names
// decl's method.
bool isRecursiveCall(const ast::FuncDecl& decl, const ast::CallExpr& call,
                     const types::Info& info) {
  const types::Object* self = info.ObjectOf(decl.Name);
  if (self == nullptr) return false;
  const types::Type* calleeType = info.TypeOf(call.Fun);
  if (calleeType != nullptr && calleeType == self->Type()) return true;
  return decl.Recv != nullptr && calleeObject(call, info) == self;
}

// isThinWrapper reports whether decl's body is only call, returned (maybe
// under a unary operator) or made as a statement: a wrapper that passes its
// arguments on in an order of its own.
bool isThinWrapper(const ast::FuncDecl& decl, const ast::CallExpr& call) {
  if (decl.Body == nullptr || decl.Body->List.size() != 1) return false;
  const ast::Stmt* only = decl.Body->List[0];
  if (const auto* ret = ast::As<ast::ReturnStmt>(only)) {
    if (ret->Results.size() != 1) return false;
    const ast::Expr* result = ret->Results[0];
    if (result == &call) return true;
    const auto* unary = ast::As<ast::UnaryExpr>(result);
    return unary != nullptr && unary->X == &call;
  }
  const auto* stmt = ast::As<ast::ExprStmt>(only);
  return stmt != nullptr && stmt->X == &call;
}

// paramByName is the first parameter of params named name; params holds
// nullptr for the ignored ones.
const types::Var* paramByName(const std::vector<const types::Var*>& params, std::string_view name) {
  for (const types::Var* p : params) {
    if (p != nullptr && p->Name() == name) return p;
  }
  return nullptr;
}

// firstIndex is the index of the first text in texts equal to text.
std::optional<size_t> firstIndex(const std::vector<std::string>& texts, std::string_view text) {
  auto it = std::find(texts.begin(), texts.end(), text);
  if (it == texts.end()) return std::nullopt;
  return static_cast<size_t>(it - texts.begin());
}

// argumentType is the type of the first argument name spelled name.
const types::Type* argumentType(const std::vector<const ast::Ident*>& names, std::string_view name,
                                const types::Info& info) {
  for (const ast::Ident* id : names) {
    if (id != nullptr && id->Name == name) return info.TypeOf(id);
  }
  return nullptr;
}

int levelOf(std::string_view first, std::string_view second) {
  if (base::utf8::RuneCount(first) == 1 && base::utf8::RuneCount(second) == 1) return 3;
  if (inSameSet(first, second, level3Pairs)) return 3;
  return 2;
}

}  // namespace

std::unique_ptr<analysis::Rule> swappedArgumentsRule::NewRule() const {
  return std::make_unique<swappedArgumentsRule>();
}

void swappedArgumentsRule::VisitFile(const ast::File& node, analysis::RuleContext& ctx) {
  analysis::ExecuteAfterNodeVisit(ctx, node, [this](const ast::File&, analysis::RuleContext& c) {
    if (c.FileName.find(kExemptFile) == std::string::npos && warnings.size() > 2) return;
    for (const analysis::Warning& w : warnings) c.AddWarning(w);
  });
}

bool swappedArgumentsRule::hasNearbyCall(const ast::FuncDecl& decl, const ast::CallExpr& call,
                                         analysis::RuleContext& ctx) {
  auto [it, added] = callsByDecl.try_emplace(&decl);
  callsByName& byName = it->second;
  if (added) {
    for (const ast::CallExpr* c : utils::DescendantsOfType<ast::CallExpr>(&decl, false)) {
      byName[utils::GetCallName(c)].push_back({utils::GetLineNumber(c, ctx.Fset), c});
    }
    for (auto& [name, list] : byName) {
      std::stable_sort(list.begin(), list.end(),
                       [](const lineCall& a, const lineCall& b) { return a.line < b.line; });
    }
  }
  const std::vector<lineCall>& calls = byName[utils::GetCallName(&call)];
  int line = utils::GetLineNumber(&call, ctx.Fset);
  auto first = std::lower_bound(calls.begin(), calls.end(), line - multiCallRange + 1,
                                [](const lineCall& c, int bound) { return c.line < bound; });
  for (auto c = first; c != calls.end() && c->line < line + multiCallRange; ++c) {
    if (c->call == &call) continue;
    if (utils::NodesEqual(c->call->Fun, call.Fun, ctx.TypesInfo)) return true;
  }
  return false;
}

void swappedArgumentsRule::VisitCallExpr(const ast::CallExpr& node, analysis::RuleContext& ctx) {
  if (ctx.FileName.find(kExemptFile) == std::string::npos && warnings.size() > 2) return;
  if (ctx.FileName.find("_test.go") != std::string::npos) return;
  if (ctx.TypesInfo == nullptr || ctx.Fset == nullptr) return;
  const types::Info& info = *ctx.TypesInfo;

  std::string_view calleeName = utils::GetCallName(&node);
  if (containsAny(base::unicode::LowerCase(calleeName), ignoreFuncs)) return;

  if (!decls) decls.emplace(ctx.Parents);
  if (const ast::FuncDecl* decl = decls->Of(&node)) {
    if (isRecursiveCall(*decl, node, info)) return;
    if (hasNearbyCall(*decl, node, ctx)) return;
    if (isThinWrapper(*decl, node)) return;
  }

  std::vector<const ast::Ident*> argNames;
  for (const ast::Expr* arg : node.Args) argNames.push_back(argumentName(arg));

  const auto* callee = types::As<types::Func>(calleeObject(node, info));
  if (callee == nullptr || callee->Signature() == nullptr) return;
  // params holds nullptr in place of an ignored parameter.
  std::vector<const types::Var*> params;
  for (const types::Var* p : callee->Signature()->Params()->Variables()) {
    if (p->Kind() != types::VarKind::ParamVar) continue;
    params.push_back(containsAny(p->Name(), ignoreParams) ? nullptr : p);
  }
  if (params.empty() || params.size() != argNames.size()) return;

  utils::PatternManager names;
  for (const types::Var* p : params) {
    if (p == nullptr || equalsAny(p->Name(), ignoreParams)) {
      names.Second.emplace_back();
    } else {
      names.Second.emplace_back(p->Name());
    }
  }
  for (const ast::Ident* id : argNames) {
    names.First.push_back(id == nullptr ? std::string() : std::string(id->Name));
  }
  for (size_t j = 0; j < names.First.size() && j < names.Second.size(); ++j) {
    if (inSameSet(names.First[j], names.Second[j], allowedPairs)) {
      names.First[j].clear();
      names.Second[j].clear();
    }
  }

  std::vector<utils::ConfusedOrdersResult> found = names.ConfusedOrders(3, 4, false);
  if (found.empty() || found[0].Confused.size() != 1) return;
  const utils::Node& x = found[0].Node;
  const utils::Node& y = found[0].Confused[0];

  std::optional<size_t> xPos = firstIndex(names.First, x.First);
  std::optional<size_t> yPos = firstIndex(names.First, y.First);
  if (!xPos || !yPos) return;
  const types::Type* xArg = argumentType(argNames, x.First, info);
  const types::Type* yArg = argumentType(argNames, y.First, info);
  const types::Var* xParam = paramByName(params, names.Second[*xPos]);
  const types::Var* yParam = paramByName(params, names.Second[*yPos]);
  if (xArg == nullptr || yArg == nullptr || xParam == nullptr || yParam == nullptr ||
      xParam->Type() == nullptr || yParam->Type() == nullptr) {
    return;
  }
  // Exchanging the two arguments must still compile.
  if (!types::AssignableTo(xArg, yParam->Type()) || !types::AssignableTo(yArg, xParam->Type())) {
    return;
  }

  std::string name(calleeName);
  std::string kind = "function";
  if (std::optional<utils::CallFullName> full = utils::GetCallFullName(&info, &node)) {
    name = full->Name;
    kind = full->Kind;
  }
  std::string message =
      "Potentially incorrect order of the arguments passed to the '" + name + "' " + kind + ".";
  std::string detailed = "Potentially incorrect order of '" +
                         utils::NodeToString(node.Args[*xPos], ctx.Fset) + "' and '" +
                         utils::NodeToString(node.Args[*yPos], ctx.Fset) +
                         "' arguments that are passed to the '" + name + "' " + kind + ".";
  warnings.push_back(analysis::NewWarningAtNode(*this, node, message, levelOf(x.First, y.First))
                         .WithVerbose(detailed)
                         .WithCwe(kCwe)
                         .Build());
}

std::unique_ptr<analysis::Rule> NewV8034Rule() { return std::make_unique<swappedArgumentsRule>(); }

}  // namespace quarlo::rules
