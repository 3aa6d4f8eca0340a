// The fixture module of the tree questions, loaded once through the real
// front end, and ways to find its cases.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/walker.h"
#include "gomodel/ast/ast.h"
#include "gomodel/frontendRunner/runner.h"
#include "gomodel/packages/packages.h"
#include "tests/testutil/process.h"

namespace quarlo::utils::testing {

namespace ast = gomodel::ast;

// LoadAstutilFixture loads analyzer/utils/testdata/astutil once per process.
inline const gomodel::packages::LoadedModule& LoadAstutilFixture() {
  static std::shared_ptr<gomodel::packages::LoadedModule> module = [] {
    gomodel::frontendRunner::CancelToken cancel;
    auto result = gomodel::frontendRunner::LoadModule(
        testutil::BinPath("quarlo-golang-frontend"),
        testutil::SourcePath("analyzer/utils/testdata/astutil"), cancel, [](std::string_view) {});
    if (result.Err != nullptr) ADD_FAILURE() << result.Err->Error();
    return std::shared_ptr<gomodel::packages::LoadedModule>(std::move(result.Module));
  }();
  if (module == nullptr) throw std::runtime_error("the astutil fixture did not load");
  return *module;
}

// FixturePackage returns the package of the fixture with import path path.
inline const gomodel::packages::Package& FixturePackage(const std::string& path) {
  for (const gomodel::packages::Package* pkg : LoadAstutilFixture().Pkgs) {
    if (pkg->PkgPath == path) {
      if (pkg->TypesInfo == nullptr) throw std::runtime_error(path + " has no type information");
      return *pkg;
    }
  }
  throw std::runtime_error("no fixture package " + path);
}

// FindFunc returns the function declaration of pkg named name, and the file
// that holds it.
inline std::pair<const ast::FuncDecl*, const ast::File*> FindFunc(
    const gomodel::packages::Package& pkg, std::string_view name) {
  for (const ast::File* file : pkg.Syntax) {
    for (const ast::Decl* decl : file->Decls) {
      const auto* fn = ast::As<ast::FuncDecl>(decl);
      if (fn != nullptr && fn->Name->Name == name) return {fn, file};
    }
  }
  throw std::runtime_error("no fixture function " + std::string(name));
}

// IsUseCall reports whether n is a call of the fixture's use function.
inline bool IsUseCall(const ast::Node* n) {
  const auto* call = ast::As<ast::CallExpr>(n);
  const auto* fun = call == nullptr ? nullptr : ast::As<ast::Ident>(call->Fun);
  return fun != nullptr && fun->Name == "use";
}

// UseArgs returns the arguments of every call of use under root, in source
// order.
inline std::vector<const ast::Expr*> UseArgs(const ast::Node& root) {
  std::vector<const ast::Expr*> args;
  ast::Preorder(&root, [&args](const ast::Node* n) {
    if (!IsUseCall(n)) return;
    for (const ast::Expr* arg : ast::As<ast::CallExpr>(n)->Args) args.push_back(arg);
  });
  return args;
}

// NewFixtureContext makes the rule context of a walk of file of pkg.
inline std::unique_ptr<analysis::RuleContext> NewFixtureContext(
    const gomodel::packages::Package& pkg, const ast::File& file) {
  auto ctx = std::make_unique<analysis::RuleContext>();
  ctx->Fset = &LoadAstutilFixture().FSet;
  ctx->TypesInfo = pkg.TypesInfo;
  ctx->Parents = analysis::BuildParentsMap(file);
  return ctx;
}

}  // namespace quarlo::utils::testing
