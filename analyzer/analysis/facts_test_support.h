// The fixture module of the shared facts, loaded once through the real
// front end, and ways to find its functions in syntax and in SSA form.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/ssa_context.h"
#include "analyzer/analysis/walker.h"
#include "gomodel/ast/ast.h"
#include "gomodel/frontendRunner/runner.h"
#include "gomodel/packages/packages.h"
#include "gomodel/ssa/program.h"
#include "tests/testutil/process.h"

namespace quarlo::analysis::testing {

namespace ast = gomodel::ast;
namespace ssa = gomodel::ssa;

// FactsModule loads analyzer/analysis/testdata/facts once per process.
inline const gomodel::packages::LoadedModule& FactsModule() {
  static std::shared_ptr<gomodel::packages::LoadedModule> module = [] {
    gomodel::frontendRunner::CancelToken cancel;
    auto result = gomodel::frontendRunner::LoadModule(
        testutil::BinPath("quarlo-golang-frontend"),
        testutil::SourcePath("analyzer/analysis/testdata/facts"), cancel, [](std::string_view) {});
    if (result.Err != nullptr) ADD_FAILURE() << result.Err->Error();
    return std::shared_ptr<gomodel::packages::LoadedModule>(std::move(result.Module));
  }();
  if (module == nullptr) throw std::runtime_error("the facts fixture did not load");
  return *module;
}

// FactsPackage is the fixture's one package, with its types and SSA form.
inline const gomodel::packages::Package& FactsPackage() {
  for (const gomodel::packages::Package* pkg : FactsModule().Pkgs) {
    if (pkg->PkgPath != "example.com/facts") continue;
    if (pkg->TypesInfo == nullptr || pkg->SsaPkg == nullptr) {
      throw std::runtime_error("the facts fixture has no type information or no SSA form");
    }
    return *pkg;
  }
  throw std::runtime_error("no fixture package example.com/facts");
}

// FactsFile returns the tree of the fixture file whose name ends in "/" + base.
inline const ast::File& FactsFile(const std::string& base) {
  for (const ast::File* file : FactsPackage().Syntax) {
    if (FactsModule().FSet.Position(file->Package).Filename.ends_with("/" + base)) return *file;
  }
  throw std::runtime_error("no fixture file " + base);
}

// FactsFuncDecl returns the declaration of the fixture function name.
inline const ast::FuncDecl& FactsFuncDecl(std::string_view name) {
  for (const ast::File* file : FactsPackage().Syntax) {
    for (const ast::Decl* decl : file->Decls) {
      const auto* fn = ast::As<ast::FuncDecl>(decl);
      if (fn != nullptr && fn->Name->Name == name) return *fn;
    }
  }
  throw std::runtime_error("no fixture function " + std::string(name));
}

// FactsFunction returns the SSA function of the fixture function name.
inline const ssa::Function& FactsFunction(std::string_view name) {
  const ssa::Function* fn = FactsPackage().SsaPkg->Func(name);
  if (fn == nullptr || fn->Blocks.empty()) {
    throw std::runtime_error("no SSA body for the fixture function " + std::string(name));
  }
  return *fn;
}

// SyntaxContext makes the context of a syntax walk of file: what the walk
// fills in before the first rule runs.
inline std::unique_ptr<RuleContext> SyntaxContext(const ast::File& file) {
  auto ctx = std::make_unique<RuleContext>();
  ctx->Fset = &FactsModule().FSet;
  ctx->TypesInfo = FactsPackage().TypesInfo;
  ctx->Parents = BuildParentsMap(file);
  return ctx;
}

// SsaContext is the context of an SSA walk of the fixture package.
struct SsaContext {
  SsaContext() : ctx(file, FactsModule().SsaProg.get(), FactsPackage().SsaPkg) {
    file.Fset = &FactsModule().FSet;
    file.TypesInfo = FactsPackage().TypesInfo;
  }
  RuleContext file;
  SsaRuleContext ctx;
};

}  // namespace quarlo::analysis::testing
