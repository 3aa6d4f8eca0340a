/*
 * Warns when a call passes the same argument more than once where a different one was likely
 * meant. VisitCallExpr skips test files and functions taking *testing.T, then tries
 * checkNamePattern. That check compares argument names with the callee's parameter names and looks
 * for a same-typed variable in view that fits better. Only when that adds nothing does checkTable
 * compare, by source text, the argument positions the unique-arguments table lists for the callee.
 * Both push into the rule's warnings member, and the callback that VisitFile registers emits them
 * once the file has been visited.
 */
#include "analyzer/rules/V8037/V8037.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "analyzer/analysis/afterNodeVisit.h"
#include "analyzer/analysis/context.h"
#include "analyzer/rules/V8037/unique_args.h"
#include "analyzer/rules/V8037/view_area.h"
#include "analyzer/utils/call_helpers.h"
#include "analyzer/utils/idents.h"
#include "analyzer/utils/name_patterns.h"
#include "analyzer/utils/node_text.h"
#include "analyzer/utils/tree_search.h"
#include "base/utf8/utf8.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/info.h"
#include "gomodel/types/named.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"
#include "gomodel/types/signature.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

constexpr uint32_t kCwe = 687;
constexpr int kTableLevel = 1;
constexpr char kExemptFile[] = "V8037Positive.go";

// nameIdent is the identifier that names an expression: the expression
// itself or the selected name of a selector; nullptr for anything else.
const ast::Ident* nameIdent(const ast::Expr* e) {
  if (const auto* id = ast::As<ast::Ident>(e)) return id;
  if (const auto* sel = ast::As<ast::SelectorExpr>(e)) return sel->Sel;
  return nullptr;
}

// isTestingT reports whether t is *testing.T.
bool isTestingT(const types::Type* t) {
  const auto* ptr = types::As<types::Pointer>(t);
  if (ptr == nullptr) return false;
  const auto* named = types::As<types::Named>(ptr->Elem());
  if (named == nullptr || named->Obj() == nullptr) return false;
  const types::Package* pkg = named->Obj()->Pkg();
  // The package is matched by name, not path, so a type T in any package named testing counts.
  return named->Obj()->Name() == "T" && pkg != nullptr && pkg->Name() == "testing";
}

// inTestFunc reports whether decl, the declaration around a call, takes a
// *testing.T as its first parameter. A call outside any declaration is not
// in a test function.
bool inTestFunc(const ast::FuncDecl* decl, const analysis::RuleContext& ctx) {
  if (decl == nullptr) return false;
  const auto* fn = types::As<types::Func>(ctx.TypesInfo->ObjectOf(decl->Name));
  if (fn == nullptr || fn->Signature() == nullptr) return false;
  const types::Tuple* params = fn->Signature()->Params();
  return params->Len() > 0 && isTestingT(params->At(0)->Type());
}

// argumentText is how the name pattern sees an argument: its identifier's
// name, the dotted name of a selector, or the empty text.
std::string argumentText(const ast::Expr* arg) {
  if (const auto* id = ast::As<ast::Ident>(arg)) return std::string(id->Name);
  if (const auto* sel = ast::As<ast::SelectorExpr>(arg)) return utils::CollectSelExprName(sel);
  return "";
}

std::string kindOf(const ast::CallExpr& call, const types::Info& info) {
  std::optional<utils::CallFullName> full = utils::GetCallFullName(&info, &call);
  // Any call kind other than method, including a failed lookup, is worded as a function.
  return full && full->Kind == "method" ? "method" : "function";
}

// isSkippedArgument reports whether arg is a literal other than a string,
// or nil: math.Max(1, 1) and bytes.Equal(nil, nil) say what they mean.
bool isSkippedArgument(const ast::Expr* arg) {
  if (const auto* lit = ast::As<ast::BasicLit>(arg)) {
    // String literals are still compared, so f("x", "x") can be reported.
    return lit->Kind != gomodel::token::Token::STRING;
  }
  const auto* id = ast::As<ast::Ident>(arg);
  return id != nullptr && id->Name == "nil";
}

}  // namespace

std::unique_ptr<analysis::Rule> repeatedArgumentRule::NewRule() const {
  return std::make_unique<repeatedArgumentRule>();
}

void repeatedArgumentRule::VisitFile(const ast::File& node, analysis::RuleContext& ctx) {
  analysis::ExecuteAfterNodeVisit(ctx, node, [this](const ast::File&, analysis::RuleContext& c) {
    // Outside a file whose name contains kExemptFile, three or more collected warnings means none
    // are reported; otherwise every collected warning is added.
    if (c.FileName.find(kExemptFile) == std::string::npos && warnings.size() > 2) return;
    for (const analysis::Warning& w : warnings) c.AddWarning(w);
  });
}

void repeatedArgumentRule::VisitCallExpr(const ast::CallExpr& node, analysis::RuleContext& ctx) {
  if (ctx.TypesInfo == nullptr || ctx.Fset == nullptr) return;
  if (ctx.FileName.find("_test.go") != std::string::npos) return;
  // The map from nodes to their enclosing declarations is built from ctx.Parents on the first call
  // and reused afterwards.
  if (!decls) decls.emplace(ctx.Parents);
  if (inTestFunc(decls->Of(&node), ctx)) return;
  if (!checkNamePattern(node, ctx)) checkTable(node, ctx);
}

bool repeatedArgumentRule::checkNamePattern(const ast::CallExpr& call, analysis::RuleContext& ctx) {
  const types::Info& info = *ctx.TypesInfo;
  if (call.Args.empty()) return false;
  // Only a callee named by an identifier or selector that resolves to a function object is
  // compared.
  const auto* callee = types::As<types::Func>(info.ObjectOf(nameIdent(call.Fun)));
  if (callee == nullptr || callee->Signature() == nullptr) return false;

  utils::PatternManager names;
  // Parameter names go to Second and argument texts to First, both in position order. An argument
  // that is neither a name nor a selector contributes empty text.
  for (const types::Var* p : callee->Signature()->Params()->Variables()) {
    names.Second.emplace_back(p->Name());
  }
  for (const ast::Expr* arg : call.Args) names.First.push_back(argumentText(arg));

  std::vector<utils::DuplicatesResult> found = names.GetDuplicates(2, 2);
  // Exactly one duplicated argument with one proposed replacement must be found. Any other outcome
  // leaves the call to the table check.
  if (found.size() != 1 || found[0].Duplicates.size() != 1) return false;
  const utils::FixedNode& duplicate = found[0].Duplicates[0];
  if (duplicate.PossibleFix.empty()) return false;

  const types::Object* reference = nullptr;
  // reference is the object of the first argument whose text equals the duplicated text; it gives
  // the type the replacement must share.
  for (size_t i = 0; i < call.Args.size(); ++i) {
    if (names.First[i] == found[0].Node.First) {
      reference = info.ObjectOf(nameIdent(call.Args[i]));
      break;
    }
  }
  // A single-rune replacement for a single-rune parameter name, such as x for y, is reported at
  // level 3; anything longer at level 2.
  int level = base::utf8::RuneCount(duplicate.PossibleFix) == 1 &&
                      base::utf8::RuneCount(duplicate.Second) == 1
                  ? 3
                  : 2;
  const types::Object* proposed = findVariableInCurrentViewArea(duplicate.PossibleFix, call, ctx);
  // The proposed name must resolve in the call's view area to an object with the very same type
  // object as the duplicated argument. Otherwise false sends the call on to the table check.
  if (proposed == nullptr || reference == nullptr || proposed->Type() != reference->Type()) {
    return false;
  }
  std::string kind = kindOf(call, info);
  std::string message = "The same argument was passed to a " + kind +
                        " multiple times. A different argument may have been intended.";
  std::string detailed = "The '" + duplicate.First + "' argument was passed to '" +
                         std::string(callee->Name()) + "' " + kind +
                         " several times. It is possible that '" + duplicate.PossibleFix +
                         "' argument should be passed to '" + duplicate.Second + "' parameter.";
  warnings.push_back(analysis::NewWarningAtNode(*this, call, message, level)
                         .WithVerbose(detailed)
                         .WithCwe(kCwe)
                         .Build());
  return true;
}

void repeatedArgumentRule::checkTable(const ast::CallExpr& call, analysis::RuleContext& ctx) {
  std::optional<utils::CallFullName> full = utils::GetCallFullName(ctx.TypesInfo, &call);
  if (!full) return;
  const stringArgChecker* entry = findUniqueArgsEntry(full->Package, full->Receiver, full->Name);
  if (entry == nullptr) return;

  std::set<std::string> seen;
  std::string repeated;
  for (int index : entry->ArgIndexes) {
    // Only the positions the table lists are compared, and an index beyond a shorter call's
    // arguments is skipped.
    if (index < 0 || static_cast<size_t>(index) >= call.Args.size()) continue;
    const ast::Expr* arg = call.Args[index];
    if (isSkippedArgument(arg)) continue;
    std::string text = utils::NodeToString(arg, ctx.Fset);
    // Arguments are compared by printed source text, not by value. For listed indexes 0 and 1 with
    // arguments k and k, the second insert fails and repeated becomes k.
    if (!seen.insert(text).second) {
      repeated = std::move(text);
      break;
    }
  }
  if (repeated.empty()) return;

  std::string kind = full->Kind == "method" ? "method" : "function";
  // A call with no package is named by its bare name.
  std::string qualified = full->Package.empty() ? full->Name : full->Package + "." + full->Name;
  std::string message = "The same argument was passed to a " + kind +
                        " several times. A different argument may have been intended.";
  std::string detailed = "The '" + repeated + "' argument was passed to '" + qualified + "' " +
                         kind +
                         " several times. It is possible that another argument should be "
                         "passed instead.";
  warnings.push_back(analysis::NewWarningAtNode(*this, call, message, kTableLevel)
                         .WithVerbose(detailed)
                         .WithCwe(kCwe)
                         .Build());
}

std::unique_ptr<analysis::Rule> NewV8037Rule() { return std::make_unique<repeatedArgumentRule>(); }

}  // namespace quarlo::rules
