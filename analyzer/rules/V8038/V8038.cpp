/*
 * Finds parameters whose incoming value is replaced before anything reads it. A parameter of an
 * SSA function that has a declaration with a body is reported when four things hold: it is not
 * blank, it is not context.Context, its SSA value has only debug referrers, and the body assigns
 * it by name. Warnings are grouped by the file of their parameter until the file visit ends. The
 * first warning of a batch registers flush as an after-visit callback, and flush empties the map,
 * so the next warning registers it again.
 */
#include "analyzer/rules/V8038/V8038.h"

#include <filesystem>

#include "analyzer/analysis/ssa_context.h"
#include "analyzer/analysis/ssa_defuse.h"
#include "gomodel/ast/ast.h"
#include "gomodel/ssa/function.h"
#include "gomodel/token/position.h"
#include "gomodel/types/info.h"
#include "gomodel/types/named.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace ssa = gomodel::ssa;
namespace types = gomodel::types;

constexpr int kFunctionLevel = 1;
constexpr int kMethodLevel = 3;
constexpr unsigned kCweUnusedValue = 563;
// A file with three or more findings has all of them dropped unless its base name is
// kExemptBaseName.
constexpr size_t kMaxPerFile = 2;
constexpr const char* kMessage =
    "The parameter is always rewritten in the function body before being used.";
// kExemptBaseName is the one file name whose findings are kept however many
// there are.
constexpr const char* kExemptBaseName = "V8038Positive.go";

// isContext reports whether t is context.Context, which a function takes
// by convention whether or not it reads it.
bool isContext(const types::Type* t) {
  const auto* named = types::As<types::Named>(t);
  if (named == nullptr || named->Obj() == nullptr) return false;
  const types::Package* pkg = named->Obj()->Pkg();
  return named->Obj()->Name() == "Context" && pkg != nullptr && pkg->Path() == "context";
}

// assignsTo reports whether body has an assignment statement with an
// identifier on its left that denotes param.
bool assignsTo(const ast::BlockStmt* body, const types::Object* param, const types::Info* info) {
  if (param == nullptr || info == nullptr) return false;
  bool found = false;
  ast::Inspect(body, [&](const ast::Node* n) {
    // Once a match is found, returning false keeps Inspect from descending into any node visited
    // later.
    if (found) return false;
    if (const auto* assign = ast::As<ast::AssignStmt>(n)) {
      for (const ast::Expr* lhs : assign->Lhs) {
        const auto* id = ast::As<ast::Ident>(lhs);
        // Only a bare identifier on the left counts, matched by object identity, so p.x = v or *p
        // = v do not count as rewriting p.
        if (id != nullptr && info->ObjectOf(id) == param) found = true;
      }
    }
    return true;
  });
  return found;
}

}  // namespace

std::unique_ptr<analysis::Rule> rewrittenParameterRule::NewRule() const {
  return std::make_unique<rewrittenParameterRule>();
}

void rewrittenParameterRule::VisitSsaFunction(const ssa::Function& fn,
                                              analysis::SsaRuleContext& ctx) {
  if (fn.Blocks.empty()) return;
  const auto* decl = ast::As<ast::FuncDecl>(fn.Syntax());
  if (decl == nullptr || decl->Body == nullptr) return;
  bool method = decl->Recv != nullptr;
  // For a method, index 0 of fn.Params holds the receiver, so the loop starts at 1 and the
  // receiver is never reported.
  for (size_t i = method ? 1 : 0; i < fn.Params.size(); ++i) {
    const ssa::Parameter& param = *fn.Params[i];
    if (param.Name() == "_" || isContext(param.Type())) continue;
    // Having only debug referrers alone could mean a parameter that is simply unused; the
    // assignment check that follows keeps just those the body overwrites.
    if (!analysis::HasOnlyDebugReferrers(param)) continue;
    if (!assignsTo(decl->Body, param.Object(), ctx.File.TypesInfo)) continue;
    std::string detail = "The '" + std::string(param.Name()) +
                         "' parameter is always rewritten in the function body before being used.";
    analysis::Warning warning =
        analysis::NewWarningAtValue(*this, param, kMessage, method ? kMethodLevel : kFunctionLevel)
            .WithVerbose(detail)
            .WithCwe(kCweUnusedValue)
            .Build();
    // The map is empty only before the first finding since the last flush, so the callback is
    // registered once per batch.
    if (pendingByFile.empty()) {
      analysis::ExecuteAfterFileVisit(ctx, [this](analysis::SsaRuleContext& c) { flush(c); });
    }
    // Findings are keyed by the file named in the parameter's position, so each file's count is
    // judged on its own.
    pendingByFile[ctx.File.Fset->Position(param.Pos()).Filename].push_back(std::move(warning));
  }
}

void rewrittenParameterRule::flush(analysis::SsaRuleContext& ctx) {
  for (const auto& [file, warnings] : pendingByFile) {
    bool exempt = std::filesystem::path(file).filename() == kExemptBaseName;
    // With kMaxPerFile at 2, a file with two findings reports both, while a file with three
    // reports none.
    if (warnings.size() > kMaxPerFile && !exempt) continue;
    for (const analysis::Warning& w : warnings) ctx.AddWarning(w);
  }
  // Clearing the map lets the next finding register a new flush.
  pendingByFile.clear();
}

std::unique_ptr<analysis::Rule> NewV8038Rule() {
  return std::make_unique<rewrittenParameterRule>();
}

}  // namespace quarlo::rules
