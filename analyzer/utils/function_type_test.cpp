// Which objects of the fixture have a type printed as a function type.
#include "analyzer/utils/function_type.h"

#include <gtest/gtest.h>

#include <string>

#include "analyzer/utils/astutil_fixture_test.h"
#include "gomodel/types/info.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;
using testing::FindFunc;
using testing::FixturePackage;

// objectNamed returns the object of the first identifier called name in the
// use call of functionTypes.
const types::Object* objectNamed(const std::string& name) {
  const auto& pkg = FixturePackage("example.com/astutil");
  auto [fn, file] = FindFunc(pkg, "functionTypes");
  const types::Object* found = nullptr;
  ast::Preorder(fn->Body, [&](const ast::Node* n) {
    const auto* id = ast::As<ast::Ident>(n);
    if (found == nullptr && id != nullptr && id->Name == name) found = pkg.TypesInfo->ObjectOf(id);
  });
  if (found == nullptr) throw std::runtime_error("no object named " + name);
  return found;
}

TEST(HasFunctionType, OnlyTypesPrintedAsAFunctionTypeLiteral) {
  struct Case {
    const char* name;
    bool want;
  };
  const Case cases[] = {
      {"refresh", true},   // a declared function
      {"fv", true},        // a variable of a function type literal
      {"run", true},       // a field of a function type literal
      {"m", true},         // a method
      {"h", false},        // a variable of a named function type
      {"n", false},        // an int
      {"generic", false},  // a generic function prints its type parameters first
      {"int", false},      // a type name
      {"len", false},      // a built-in function has no type of its own
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasFunctionType(objectNamed(c.name)), c.want) << c.name;
  }
  EXPECT_FALSE(HasFunctionType(nullptr));
}

}  // namespace
}  // namespace quarlo::utils
