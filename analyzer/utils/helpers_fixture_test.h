// The fixture module of the expression, call and type helpers, loaded once
// through the real front end, and ways to pick its nodes out by their text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/walker.h"
#include "analyzer/utils/node_text.h"
#include "gomodel/ast/ast.h"
#include "gomodel/frontendRunner/runner.h"
#include "gomodel/packages/packages.h"
#include "tests/testutil/process.h"

namespace quarlo::utils::testing {

namespace ast = gomodel::ast;

// HelpersModule loads analyzer/utils/testdata/helpers once per process.
inline const gomodel::packages::LoadedModule& HelpersModule() {
  static std::shared_ptr<gomodel::packages::LoadedModule> module = [] {
    gomodel::frontendRunner::CancelToken cancel;
    auto result = gomodel::frontendRunner::LoadModule(
        testutil::BinPath("quarlo-golang-frontend"),
        testutil::SourcePath("analyzer/utils/testdata/helpers"), cancel, [](std::string_view) {});
    if (result.Err != nullptr) ADD_FAILURE() << result.Err->Error();
    return std::shared_ptr<gomodel::packages::LoadedModule>(std::move(result.Module));
  }();
  if (module == nullptr) throw std::runtime_error("the helpers fixture did not load");
  return *module;
}

// HelpersPackage is the fixture's one package, with its type information.
inline const gomodel::packages::Package& HelpersPackage() {
  for (const gomodel::packages::Package* pkg : HelpersModule().Pkgs) {
    if (pkg->PkgPath != "example.com/helpers") continue;
    if (pkg->TypesInfo == nullptr) throw std::runtime_error("the fixture has no type information");
    return *pkg;
  }
  throw std::runtime_error("no fixture package example.com/helpers");
}

// Fixture gives the tests a rule context over one function of the fixture
// and finds nodes in it by their canonical text.
class Fixture {
 public:
  // Fixture prepares the context of the file that declares the function
  // named func.
  explicit Fixture(std::string_view func) {
    const auto& pkg = HelpersPackage();
    for (const ast::File* file : pkg.Syntax) {
      for (const ast::Decl* decl : file->Decls) {
        const auto* fn = ast::As<ast::FuncDecl>(decl);
        if (fn == nullptr || fn->Name->Name != func) continue;
        func_ = fn;
        file_ = file;
      }
    }
    if (func_ == nullptr) throw std::runtime_error("no fixture function " + std::string(func));
    ctx_.Fset = &HelpersModule().FSet;
    ctx_.TypesInfo = pkg.TypesInfo;
    ctx_.Parents = analysis::BuildParentsMap(*file_);
  }

  const analysis::RuleContext& Ctx() const { return ctx_; }
  const gomodel::types::Info* Info() const { return ctx_.TypesInfo; }
  const gomodel::token::FileSet* Fset() const { return ctx_.Fset; }
  const ast::FuncDecl* Func() const { return func_; }
  const ast::File* File() const { return file_; }

  // Find returns the occurrence-th (from 0) node of kind T in the function
  // whose canonical text is text; it throws when there is none, so that a
  // fixture edit cannot silently empty a test.
  template <typename T>
  const T* Find(std::string_view text, int occurrence = 0) const {
    const T* found = nullptr;
    int seen = 0;
    ast::Preorder(func_, [&](const ast::Node* n) {
      const T* t = ast::As<T>(n);
      if (found != nullptr || t == nullptr || NodeToString(t, ctx_.Fset) != text) return;
      if (seen++ == occurrence) found = t;
    });
    if (found == nullptr) {
      throw std::runtime_error("no node \"" + std::string(text) + "\" in the fixture function " +
                               std::string(func_->Name->Name));
    }
    return found;
  }

 private:
  const ast::FuncDecl* func_ = nullptr;
  const ast::File* file_ = nullptr;
  analysis::RuleContext ctx_;
};

}  // namespace quarlo::utils::testing
