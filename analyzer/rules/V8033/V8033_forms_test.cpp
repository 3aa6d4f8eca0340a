// The simplified forms of statements of real Go source, spelt out as the
// key texts they give.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "analyzer/analysis/context.h"
#include "analyzer/analysis/walker.h"
#include "analyzer/rules/V8033/V8033.h"
#include "analyzer/rules/V8033/simplified_ast.h"
#include "analyzer/utils/node_text.h"
#include "gomodel/ast/ast.h"
#include "gomodel/ast/walk.h"
#include "gomodel/frontendRunner/runner.h"
#include "gomodel/packages/packages.h"
#include "tests/testutil/process.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;

// FormsModule loads the forms fixture through the frontend binary once and keeps it in a
// function-local static, so every test shares one load; a load error is recorded with ADD_FAILURE
// instead of aborting the lambda.
const gomodel::packages::LoadedModule& FormsModule() {
  static std::shared_ptr<gomodel::packages::LoadedModule> module = [] {
    gomodel::frontendRunner::CancelToken cancel;
    auto result = gomodel::frontendRunner::LoadModule(
        testutil::BinPath("quarlo-golang-frontend"),
        testutil::SourcePath("analyzer/rules/V8033/testdata/forms"), cancel,
        [](std::string_view) {});
    if (result.Err != nullptr) ADD_FAILURE() << result.Err->Error();
    return std::shared_ptr<gomodel::packages::LoadedModule>(std::move(result.Module));
  }();
  // Because ADD_FAILURE lets the lambda return, the static may hold null; throwing here makes each
  // later caller fail its own test instead of dereferencing null.
  if (module == nullptr) throw std::runtime_error("the forms fixture did not load");
  return *module;
}

// formsOf gives the base, abstract and concrete texts of the statement whose
// canonical text is stmtText.
struct forms {
  std::string base;
  std::string abstract;
  std::string concrete;
  uint64_t hash = 0;
};

// formsOf searches every file of every package for the first statement whose printed text equals
// stmtText exactly, so a case must use the printer's spelling, such as the spaces in "a < b".
forms formsOf(std::string_view stmtText) {
  const gomodel::packages::LoadedModule& module = FormsModule();
  for (const gomodel::packages::Package* pkg : module.Pkgs) {
    for (const ast::File* file : pkg->Syntax) {
      const ast::Stmt* found = nullptr;
      // Preorder keeps visiting after a match; the null check on found keeps the first statement
      // met, which is the outermost when a nested statement prints the same.
      ast::Preorder(file, [&](const ast::Node* n) {
        const auto* s = ast::As<ast::Stmt>(n);
        if (found == nullptr && s != nullptr && utils::NodeToString(s, &module.FSet) == stmtText) {
          found = s;
        }
      });
      // Files without the statement are skipped; only if no file has it does the search reach the
      // throw at the end.
      if (found == nullptr) continue;
      // The context gets the file set, the type info and a parents map of the file that holds the
      // statement, because toAbstractSimplifiedAstOfNode takes it.
      analysis::RuleContext ctx;
      ctx.Fset = &module.FSet;
      ctx.TypesInfo = pkg->TypesInfo;
      ctx.Parents = analysis::BuildParentsMap(*file);
      // A new rule per call starts with empty caches, so no form is carried over from another
      // case.
      similarFragmentsTypoRule rule;
      const typos::simpleAstNode* base = rule.getBaseSimplifiedAstOfNode(found);
      // The base and abstract texts come through jsonOf, while the concrete text is built directly
      // by toJsonSimplifiedAst; the hash is the Hashe of the base form.
      return forms{rule.jsonOf(base), rule.jsonOf(rule.toAbstractSimplifiedAstOfNode(base, ctx)),
                   typos::toJsonSimplifiedAst(*rule.toConcreteSimplifiedAstOfNode(base)),
                   base->Hashe};
    }
  }
  throw std::runtime_error("no statement " + std::string(stmtText));
}

// Each case checks only the forms whose expected text is not null, so one case can pin down just
// the form it is about.
TEST(V8033Forms, SpellsTheFormsOfStatements) {
  struct Case {
    const char* stmt;
    const char* base;
    const char* abstract;
    const char* concrete;
  };
  const Case cases[] = {
      {"x = 1",
       R"({"Type":"AssignStmt_=","Childs":[{"Type":"Ident","Childs":[]},)"
       R"({"Type":"BasicLit","Childs":[]}]})",
       R"({"Type":"AssignStmt_=","Childs":[{"Type":"Member","Childs":[]},)"
       R"({"Type":"BasicLit","Childs":[]}]})",
       R"({"Type":"AssignStmt_=","Childs":[{"Type":"Ident_0","Childs":[]},)"
       R"({"Type":"BasicLit","Childs":[]}]})"},
      // := is written as =.
      {"x := 0",
       R"({"Type":"AssignStmt_=","Childs":[{"Type":"Ident","Childs":[]},)"
       R"({"Type":"BasicLit","Childs":[]}]})",
       nullptr, nullptr},
      // The call under a statement keeps its children, collapsed to one Member.
      {"a.b.c = f(x)", nullptr,
       R"({"Type":"AssignStmt_=","Childs":[{"Type":"Member","Childs":[]},)"
       R"({"Type":"CallExpr","Childs":[{"Type":"Member","Childs":[]}]}]})",
       nullptr},
      {"return a < b",
       R"({"Type":"ReturnStmt","Childs":[{"Type":"BinaryExpr_\u003c","Childs":[)"
       R"({"Type":"Ident","Childs":[]},{"Type":"Ident","Childs":[]}]}]})",
       nullptr, nullptr},
      {"return a <= b",
       R"({"Type":"ReturnStmt","Childs":[{"Type":"BinaryExpr_\u003e","Childs":[)"
       R"({"Type":"Ident","Childs":[]},{"Type":"Ident","Childs":[]}]}]})",
       nullptr, nullptr},
      {"return s[i:]",
       R"({"Type":"ReturnStmt","Childs":[{"Type":"SliceExpr_L","Childs":[)"
       R"({"Type":"Ident","Childs":[]},{"Type":"Ident","Childs":[]}]}]})",
       nullptr, nullptr},
      // A repeated name takes the index of its first occurrence.
      {"a = b + a", nullptr, nullptr,
       R"({"Type":"AssignStmt_=","Childs":[{"Type":"Ident_0","Childs":[]},)"
       R"({"Type":"BinaryExpr_+","Childs":[{"Type":"Ident_1","Childs":[]},)"
       R"({"Type":"Ident_0","Childs":[]}]}]})"},
  };
  // Streaming c.stmt into each expectation names the failing statement in the message.
  for (const Case& c : cases) {
    forms f = formsOf(c.stmt);
    if (c.base != nullptr) EXPECT_EQ(f.base, c.base) << c.stmt;
    if (c.abstract != nullptr) EXPECT_EQ(f.abstract, c.abstract) << c.stmt;
    if (c.concrete != nullptr) EXPECT_EQ(f.concrete, c.concrete) << c.stmt;
  }
}

// A fixed value pins the hash of one base form, then swapping the operands of < must leave the
// base text and hash equal, and with a call as operand also the base and concrete texts.
TEST(V8033Forms, HashesTheKindWordsOfTheSubtree) {
  // FNV-1a of "AssignStmt_=", "Ident" and "BasicLit", exclusive-or.
  EXPECT_EQ(formsOf("x = 1").hash, 0xa86d621a6c9b9385ULL);
  // The operands of < are ordered, so swapping them changes nothing.
  EXPECT_EQ(formsOf("return a < b").base, formsOf("return b < a").base);
  EXPECT_EQ(formsOf("return a < b").hash, formsOf("return b < a").hash);
  EXPECT_EQ(formsOf("return f(a) < b").base, formsOf("return b < f(a)").base);
  EXPECT_EQ(formsOf("return f(a) < b").concrete, formsOf("return b < f(a)").concrete);
}

}  // namespace
}  // namespace quarlo::rules
