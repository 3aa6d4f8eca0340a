// A package with an in-package test is loaded twice, as itself and as its
// test variant; the analyzer analyses the package's own files from the
// package and only the test files from the variant, so the variant carries
// the bodies and the type information of its test files alone. Its types
// stay whole: the test file adds a method that only the variant's method
// set has.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "gomodel/ast/ast.h"
#include "gomodel/frontendRunner/runner.h"
#include "gomodel/ssa/program.h"
#include "gomodel/types/info.h"
#include "tests/testutil/process.h"

namespace quarlo::gomodel::ssa {
namespace {

const packages::LoadedModule& variant() {
  static const packages::LoadedModule* module = [] {
    frontendRunner::CancelToken cancel;
    frontendRunner::LoadResult r = frontendRunner::LoadModule(
        testutil::BinPath("quarlo-golang-frontend"),
        testutil::SourcePath("gomodel/ssa/testdata/variant"), cancel, [](std::string_view) {});
    EXPECT_EQ(r.Err, nullptr) << r.Err->Error();
    return r.Module.release();
  }();
  return *module;
}

const packages::Package* loaded(std::string_view id) {
  for (const auto& p : variant().AllPackages) {
    if (p->ID == id) return p.get();
  }
  return nullptr;
}

// fileNamed is the tree of pkg whose file name ends with suffix.
const ast::File* fileNamed(const packages::Package& pkg, std::string_view suffix) {
  for (const ast::File* f : pkg.Syntax) {
    if (variant().FSet.Position(f->Pos()).Filename.ends_with(suffix)) return f;
  }
  return nullptr;
}

// typed counts the expressions of f that have a Types entry in info.
size_t typed(const types::Info& info, const ast::File* f) {
  size_t n = 0;
  ast::Preorder(f, [&](const ast::Node* node) {
    if (ast::Expr::Contains(node->kind()) &&
        info.Types.contains(static_cast<const ast::Expr*>(node))) {
      ++n;
    }
  });
  return n;
}

TEST(TestVariant, CarriesTheBodiesAndTypesOfItsTestFilesOnly) {
  const packages::Package* p = loaded("example.com/variant/p");
  const packages::Package* v = loaded("example.com/variant/p [example.com/variant/p.test]");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(v, nullptr);
  ASSERT_NE(p->SsaPkg, nullptr);
  ASSERT_NE(v->SsaPkg, nullptr);

  struct Case {
    const packages::Package* pkg;
    const char* func;
    bool body;
  };
  for (const Case& c : {Case{p, "Use", true}, Case{p, "init", true}, Case{v, "Use", false},
                        Case{v, "TestB", true}, Case{v, "init", true}}) {
    const Function* fn = c.pkg->SsaPkg->Func(c.func);
    ASSERT_NE(fn, nullptr) << c.pkg->ID << " " << c.func;
    EXPECT_EQ(!fn->Blocks.empty(), c.body) << c.pkg->ID << " " << c.func;
  }

  const ast::File* own = fileNamed(*p, "/t.go");
  const ast::File* test = fileNamed(*v, "/t_test.go");
  ASSERT_NE(own, nullptr);
  ASSERT_NE(test, nullptr);
  EXPECT_GT(typed(*p->TypesInfo, own), 0u);
  EXPECT_EQ(typed(*v->TypesInfo, own), 0u) << "the variant shares the tree of t.go";
  EXPECT_GT(typed(*v->TypesInfo, test), 0u);
}

TEST(TestVariant, KeepsTheMethodsThatItsTestFileAdds) {
  auto methods = [](const packages::Package* pkg) {
    std::string names;
    const ssa::Type* t = pkg->SsaPkg->Type("T");
    if (t == nullptr) return std::string("no T");
    for (const MethodValue& m : t->MethodSet) {
      names += std::string(m.Function->Name()) + (m.Function->Blocks.empty() ? "- " : "+ ");
    }
    return names;
  };
  const packages::Package* p = loaded("example.com/variant/p");
  const packages::Package* v = loaded("example.com/variant/p [example.com/variant/p.test]");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(v, nullptr);
  // "+" marks a method with a body in this package, "-" one without.
  EXPECT_EQ(methods(p), "A+ ");
  EXPECT_EQ(methods(v), "A- B+ ");
}

}  // namespace
}  // namespace quarlo::gomodel::ssa
