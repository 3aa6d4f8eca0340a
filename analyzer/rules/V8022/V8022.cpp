/*
 * Finds parameters of unexported functions and methods that are never used, one file at a time.
 * VisitFile resets the per-file state and disables the rule for files whose path holds a stop
 * word. It builds the shared set of interface method names and schedules afterVisitFile for after
 * the file's nodes. During the walk, VisitFuncDecl splits each function's named parameters into
 * used and unused lists in results. VisitCallExpr and VisitIdent collect the functions mentioned
 * other than as a callee. Finally, afterVisitFile reports each function that still has unused
 * parameters and passes reportFunction's filters, in source order.
 */
#include "analyzer/rules/V8022/V8022.h"

#include <algorithm>
#include <array>
#include <string>

#include "analyzer/analysis/warning_builder.h"
#include "analyzer/rules/V8022/interface_methods.h"
#include "analyzer/utils/name_parts.h"
#include "analyzer/utils/node_positions.h"
#include "analyzer/utils/node_text.h"
#include "analyzer/utils/nodes_equal.h"
#include "analyzer/utils/numbers.h"
#include "analyzer/utils/similar_names.h"
#include "base/unicode/lower_case.h"
#include "gomodel/strconv/quote.h"
#include "gomodel/types/info.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

// kSimilarUsedLevel applies only when the single unused parameter resembles a used one that
// appears more than once. kMaxUnused skips functions with more than two unused parameters.
// kMaxOrdinal limits the ordinal wording to positions below 100.
constexpr int kSimilarUsedLevel = 2;
constexpr int kLevel = 3;
constexpr int kMaxUnused = 2;
constexpr int kMaxOrdinal = 100;

// stopWords mark code that is not production code.
constexpr std::array<std::string_view, 7> stopWords = {"test", "testing",      "debug",  "debuging",
                                                       "temp", "autogenerate", "autogen"};
// specificForParamStopWords are parameter names and types that are passed
// by convention whether or not the function needs them.
constexpr std::array<std::string_view, 16> specificForParamStopWords = {
    "context",   "ctx",  "logger",  "lg",   "config",       "cfg", "settings",   "options", "opts",
    "arguments", "args", "payload", "info", "informations", "app", "application"};

// Parts must match a listed word exactly, so "contextual" is not "context".
bool isStopWord(const std::string& part, bool isParam) {
  auto in = [&part](const auto& list) {
    return std::find(list.begin(), list.end(), part) != list.end();
  };
  return in(stopWords) || (isParam && in(specificForParamStopWords));
}

// isErrorfCall reports whether call is fmt.Errorf, whose result a stub
// returns as readily as nil.
bool isErrorfCall(const ast::CallExpr& call, const types::Info* info) {
  const auto* sel = ast::As<ast::SelectorExpr>(call.Fun);
  // Without type information this is always false, so a stub that returns fmt.Errorf is then not
  // recognised.
  if (sel == nullptr || sel->Sel == nullptr || sel->Sel->Name != "Errorf" || info == nullptr) {
    return false;
  }
  const types::Object* obj = info->ObjectOf(sel->Sel);
  return obj != nullptr && obj->Pkg() != nullptr && obj->Pkg()->Name() == "fmt";
}

// isStub reports whether a body of one statement only panics or returns
// something trivial: a function written to fill a required signature.
bool isStub(const ast::Stmt* stmt, const types::Info* info) {
  // panic is matched by its identifier name alone.
  if (const auto* expr = ast::As<ast::ExprStmt>(stmt)) {
    const auto* call = ast::As<ast::CallExpr>(expr->X);
    const auto* fun = call != nullptr ? ast::As<ast::Ident>(call->Fun) : nullptr;
    return fun != nullptr && fun->Name == "panic";
  }
  const auto* ret = ast::As<ast::ReturnStmt>(stmt);
  if (ret == nullptr) return false;
  // A bare return, or one whose results are identifiers, literals or fmt.Errorf calls, counts as a
  // stub. For example, return 0, nil is a stub, but return T{} and return f(x) are not.
  for (const ast::Expr* e : ret->Results) {
    const auto* call = ast::As<ast::CallExpr>(e);
    if (ast::Is<ast::CompositeLit>(e) || (call != nullptr && !isErrorfCall(*call, info))) {
      return false;
    }
  }
  return true;
}

// numberParams lists the named parameters of params in order, each with
// its position among all parameters; false when there is none at all.
bool numberParams(const ast::FieldList& params, std::vector<unusedParameterRule::paramInfo>& out) {
  // idx starts at -1 and ends as the index of the last parameter. Unnamed or untyped fields still
  // advance it, by one per name or one per nameless field. In (a, b int, c string), c gets Idx 2.
  // A list of only unnamed fields returns true but adds nothing.
  int idx = -1;
  for (const ast::Field* field : params.List) {
    if (field->Names.empty() || field->Type == nullptr) {
      idx += field->Names.empty() ? 1 : static_cast<int>(field->Names.size());
      continue;
    }
    for (const ast::Ident* name : field->Names) {
      ++idx;
      out.push_back({name, field->Type, idx, 0});
    }
  }
  return idx != -1;
}

// countUses moves each parameter that an identifier of body denotes from
// unused to used and counts its identifiers.
void countUses(const ast::BlockStmt* body, const types::Info* info,
               std::vector<unusedParameterRule::paramInfo>& unused,
               std::vector<unusedParameterRule::paramInfo>& used) {
  // The walk also enters function literals in the body. The first identifier that matches an
  // unused parameter moves it to used with UsesNum 1, and later matches add one each. A parameter
  // named three times ends with UsesNum 3.
  ast::Preorder(body, [&](const ast::Node* n) {
    const auto* id = ast::As<ast::Ident>(n);
    if (id == nullptr) return;
    for (size_t i = 0; i < unused.size(); ++i) {
      if (!utils::NodesEqual(id, unused[i].Name, info)) continue;
      used.push_back(unused[i]);
      used.back().UsesNum = 1;
      unused.erase(unused.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
    for (unusedParameterRule::paramInfo& p : used) {
      if (utils::NodesEqual(id, p.Name, info)) ++p.UsesNum;
    }
  });
}

bool similar(const unusedParameterRule::paramInfo& a, const unusedParameterRule::paramInfo& b,
             const types::Info* info) {
  utils::AreSimilarVarStringsConfig config;
  config.MaxDiffSubstringLength = 2;
  config.MaxDiffRatio = 0.4f;
  config.IgnoreRegister = true;
  config.IgnoreNumbers = false;
  config.GeneralizeNumbers = true;
  // Two parameters are similar only when their type expressions are equal and their names pass
  // AreSimilarVarStrings with the settings above.
  return utils::NodesEqual(a.Type, b.Type, info) &&
         utils::AreSimilarVarStrings(a.Name->Name, b.Name->Name, config);
}

// typeIdent is the identifier that names a parameter's type: the type
// under any pointer stars, or the selected name of a qualified type.
const ast::Ident* typeIdent(const ast::Expr* type) {
  // For **T the stars are stripped and T is returned. For pkg.T the selected identifier T is
  // returned.
  const ast::Expr* t = type;
  while (const auto* star = ast::As<ast::StarExpr>(t)) t = star->X;
  if (const auto* id = ast::As<ast::Ident>(t)) return id;
  if (const auto* sel = ast::As<ast::SelectorExpr>(type)) return sel->Sel;
  return nullptr;
}

// typeFromStopFile reports whether the parameter's type is declared in a
// file whose path marks test or debug code.
bool typeFromStopFile(const ast::Expr* type, const analysis::RuleContext& ctx) {
  const ast::Ident* id = typeIdent(type);
  if (id == nullptr || ctx.TypesInfo == nullptr || ctx.Fset == nullptr) return false;
  const types::Object* obj = ctx.TypesInfo->ObjectOf(id);
  if (obj == nullptr) return false;
  // The declaring file's name is checked with parameter words off, so only the test, debug, temp
  // and generated markers apply.
  return checkForStopWords(ctx.Fset->Position(obj->Pos()).Filename, false);
}

// isExportedToC reports whether a cgo "//export" directive in decl's doc
// comment makes the function callable from C, which fixes its signature.
bool isExportedToC(const ast::FuncDecl& decl) {
  if (decl.Doc == nullptr) return false;
  for (const ast::Comment* c : decl.Doc->List) {
    // Only doc lines beginning exactly with "//export " count.
    if (c->Text.starts_with("//export ")) return true;
  }
  return false;
}

const types::Object* objectOf(const ast::Ident* id, const types::Info* info) {
  if (id == nullptr || info == nullptr) return nullptr;
  return info->ObjectOf(id);
}

}  // namespace

bool checkForStopWords(std::string_view text, bool isParam) {
  auto lower = [](std::string_view part) { return base::unicode::LowerCase(part); };
  // Per the tests, helper_test.go yields the part "test", while testdata stays one part and is not
  // a stop word.
  for (const std::string& part : utils::SplitNameIntoParts(text, true, lower)) {
    if (isStopWord(part, isParam)) return true;
  }
  return false;
}

std::unique_ptr<analysis::Rule> unusedParameterRule::NewRule() const {
  return std::make_unique<unusedParameterRule>();
}

void unusedParameterRule::VisitFile(const ast::File& node, analysis::RuleContext& ctx) {
  // ruleEnabled gates VisitCallExpr, VisitIdent and VisitFuncDecl for the whole file. Seeding both
  // keys of results keeps the later at() lookups from throwing.
  ruleEnabled = !checkForStopWords(ctx.FileName, false);
  results = {{true, {}}, {false, {}}};
  funcsUsesAsCallback.clear();
  // The shared set is built only by the first call that finds it missing. Later files reuse it.
  V8022_buildNamesOfInterfaceFuncs(ctx.TypesInfo);
  // afterVisitFile runs once results and funcsUsesAsCallback hold the whole file.
  analysis::ExecuteAfterNodeVisit(
      ctx, node,
      [this](const ast::File& file, analysis::RuleContext& c) { afterVisitFile(file, c); });
}

void unusedParameterRule::VisitCallExpr(const ast::CallExpr& node, analysis::RuleContext&) {
  // Only the most recent call is kept, for VisitIdent's callee test.
  if (ruleEnabled) lastCallExpr = &node;
}

void unusedParameterRule::VisitIdent(const ast::Ident& node, analysis::RuleContext& ctx) {
  if (!ruleEnabled || ctx.TypesInfo == nullptr) return;
  // Only identifiers that the type info records as uses of a function object are considered.
  auto use = ctx.TypesInfo->Uses.find(&node);
  if (use == ctx.TypesInfo->Uses.end() || !types::Is<types::Func>(use->second)) return;
  if (lastFuncDecl != nullptr && lastFuncDecl->Name == &node) return;
  // In g(f), lastCallExpr is g(f) and f lies outside its Fun, so f is recorded as used as a value,
  // while g is not.
  if (lastCallExpr != nullptr && utils::Contains(lastCallExpr->Fun, &node)) return;
  funcsUsesAsCallback.push_back(use->second);
}

void unusedParameterRule::VisitFuncDecl(const ast::FuncDecl& node, analysis::RuleContext& ctx) {
  if (!ruleEnabled) return;
  lastFuncDecl = &node;
  if (node.Type == nullptr || node.Type->Params == nullptr || node.Body == nullptr ||
      node.Body->List.empty()) {
    return;
  }
  // A stub body gets no entry in results, so it is never reported.
  if (node.Body->List.size() == 1 && isStub(node.Body->List[0], ctx.TypesInfo)) return;
  std::vector<paramInfo> unused;
  if (!numberParams(*node.Type->Params, unused)) return;
  std::vector<paramInfo> used;
  countUses(node.Body, ctx.TypesInfo, unused, used);
  // Both lists are stored under the same decl, so reportFunction's at() on either table finds an
  // entry for any decl taken from results[false].
  results[true][&node] = std::move(used);
  results[false][&node] = std::move(unused);
}

bool unusedParameterRule::isUsedAsValue(const ast::FuncDecl& decl) const {
  // A function object is matched to the declaration by the position of its name.
  return std::any_of(funcsUsesAsCallback.begin(), funcsUsesAsCallback.end(),
                     [&decl](const types::Object* f) { return f->Pos() == decl.Name->Pos(); });
}

bool unusedParameterRule::similarUsedElsewhere(const ast::FuncDecl& decl, const paramInfo& param,
                                               const analysis::RuleContext& ctx) const {
  // The unused parameter is compared with the used parameters of every other function analysed in
  // this file.
  for (const auto& [other, used] : results.at(true)) {
    if (other == &decl) continue;
    for (const paramInfo& p : used) {
      if (similar(param, p, ctx.TypesInfo)) return true;
    }
  }
  return false;
}

void unusedParameterRule::afterVisitFile(const ast::File&, analysis::RuleContext& ctx) {
  // The table has no order of its own; the functions are reported in
  // source order.
  std::vector<const ast::FuncDecl*> decls;
  for (const auto& [decl, unused] : results.at(false)) {
    if (!unused.empty()) decls.push_back(decl);
  }
  // The table is keyed by pointer, so positions give the source order.
  std::sort(decls.begin(), decls.end(),
            [](const auto* a, const auto* b) { return a->Pos() < b->Pos(); });
  for (const ast::FuncDecl* decl : decls) reportFunction(*decl, ctx);
}

void unusedParameterRule::reportFunction(const ast::FuncDecl& decl, analysis::RuleContext& ctx) {
  const types::Object* obj = objectOf(decl.Name, ctx.TypesInfo);
  // Without type information there is no object, so nothing is reported.
  if (obj == nullptr || obj->Exported()) return;
  if (base::unicode::LowerCase(decl.Name->Name) == "main") return;
  if (isUsedAsValue(decl) || V8022_isNameOfInterfaceFunc(decl.Name->Name)) return;
  if (isExportedToC(decl)) return;
  const std::vector<paramInfo>& unused = results.at(false).at(&decl);
  const std::vector<paramInfo>& used = results.at(true).at(&decl);
  // A function that uses none of its parameters, or leaves three or more unused, is skipped.
  if (unused.size() > kMaxUnused || used.empty()) return;

  const char* kind = decl.Recv != nullptr ? "method" : "function";
  for (const paramInfo& p : unused) {
    // Blank names and stop-word names or types are skipped, for example ctx context.Context.
    if (p.Name->Name == "_" || checkForStopWords(p.Name->Name, true) ||
        checkForStopWords(utils::NodeToString(p.Type, ctx.Fset), true)) {
      continue;
    }
    if (typeFromStopFile(p.Type, ctx) || similarUsedElsewhere(decl, p, ctx)) continue;
    bool similarUsedTwice = std::any_of(used.begin(), used.end(), [&](const paramInfo& u) {
      return u.UsesNum > 1 && similar(p, u, ctx.TypesInfo);
    });
    // Level 2 requires exactly one unused parameter and a similar used one that appears more than
    // once. Every other case is level 3.
    int level = similarUsedTwice && unused.size() == 1 ? kSimilarUsedLevel : kLevel;
    // Idx is zero-based, so the parameter at Idx 1 gets NumToOrdinal(2). Positions of 100 and
    // above get the wording without an ordinal.
    std::string message = p.Idx + 1 < kMaxOrdinal
                              ? "The " + utils::NumToOrdinal(p.Idx + 1) +
                                    " parameter is not used inside the " + kind + "."
                              : std::string("The parameter is not used inside the ") + kind + ".";
    std::string detail = "The " + gomodel::strconv::Quote(p.Name->Name) +
                         " parameter is not used inside the " + kind + ".";
    ctx.AddWarning(
        analysis::NewWarningAtNode(*this, *p.Name, message, level).WithVerbose(detail).Build());
  }
}

std::unique_ptr<analysis::Rule> NewV8022Rule() { return std::make_unique<unusedParameterRule>(); }

}  // namespace quarlo::rules
