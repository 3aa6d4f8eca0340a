// Callee names, objects and full names of the calls in the fixture.
#include "analyzer/utils/call_helpers.h"

#include <gtest/gtest.h>

#include <optional>

#include "analyzer/utils/helpers_fixture_test.h"
#include "gomodel/types/object.h"

namespace quarlo::utils {
namespace {

namespace ast = gomodel::ast;
using testing::Fixture;
namespace types = gomodel::types;

// Each call is located in the calls fixture function by its canonical printed text; want is the
// name GetCallName should report.
TEST(GetCallName, IdentifierOrSelectedName) {
  Fixture fx("calls");
  struct Case {
    const char* call;
    const char* want;
  };
  // Literal, parenthesised and indexed callees give empty text, while the conversion int(3) gives
  // int because its callee is a plain identifier.
  const Case cases[] = {
      {"len(s)", "len"},       {"fmt.Println()", "Println"},
      {"w.Write(p)", "Write"}, {"foo()", "foo"},
      {"func() {}()", ""},     {"(foo)()", ""},
      {"fs[0]()", ""},         {"int(3)", "int"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetCallName(fx.Find<ast::CallExpr>(c.call)), c.want) << c.call;
  }
  EXPECT_EQ(GetCallName(nullptr), "");
}

TEST(GetCallType, TheObjectTheCalleeDenotes) {
  Fixture fx("calls");
  struct Case {
    const char* call;
    types::ObjectKind kind;
    const char* name;
  };
  // t.fn() shows a func-typed field resolving to a Var and int(3) resolving to a TypeName; an
  // empty name marks a call with no object.
  const Case cases[] = {
      {"len(s)", types::ObjectKind::Builtin, "len"},
      {"foo()", types::ObjectKind::Func, "foo"},
      {"fmt.Println()", types::ObjectKind::Func, "Println"},
      {"t.M()", types::ObjectKind::Func, "M"},
      {"t.fn()", types::ObjectKind::Var, "fn"},
      {"int(3)", types::ObjectKind::TypeName, "int"},
      {"fs[0]()", types::ObjectKind::Var, ""},
  };
  for (const Case& c : cases) {
    const types::Object* obj = GetCallType(fx.Find<ast::CallExpr>(c.call), fx.Info());
    // Rows with an empty name expect nullptr, so their kind is never compared.
    if (c.name[0] == '\0') {
      EXPECT_EQ(obj, nullptr) << c.call;
      continue;
    }
    ASSERT_NE(obj, nullptr) << c.call;
    EXPECT_EQ(obj->kind(), c.kind) << c.call;
    EXPECT_EQ(obj->Name(), c.name) << c.call;
  }
  // A parenthesised callee is neither an identifier nor a selector; missing Info also gives
  // nullptr before the callee is examined.
  EXPECT_EQ(GetCallType(fx.Find<ast::CallExpr>("(foo)()"), fx.Info()), nullptr);
  EXPECT_EQ(GetCallType(fx.Find<ast::CallExpr>("foo()"), nullptr), nullptr);
}

TEST(GetCallFullName, ResolvedCallees) {
  Fixture fx("calls");
  struct Case {
    const char* call;
    std::optional<CallFullName> want;
  };
  // Package is the declaring package of the selected member, not of the variable: err.Error() has
  // none, and aw.Flush() keeps bufio but has an empty receiver because typeShortName cannot name
  // aw's type.
  const Case cases[] = {
      {"len(s)", CallFullName{"builtin", "", "len", "function"}},
      {"fmt.Println()", CallFullName{"fmt", "", "Println", "function"}},
      {"w.Write(p)", CallFullName{"bufio", "Writer", "Write", "method"}},
      {"err.Error()", CallFullName{"", "error", "Error", "method"}},
      {"t.M()", CallFullName{"example.com/helpers", "T", "M", "method"}},
      {"g.Get()", CallFullName{"example.com/helpers", "G", "Get", "method"}},
      {"t.fn()", CallFullName{"example.com/helpers", "T", "fn", "method"}},
      {"st.String()", CallFullName{"fmt", "Stringer", "String", "method"}},
      {"sb.WriteString(\"x\")", CallFullName{"strings", "Builder", "WriteString", "method"}},
      {"aw.Flush()", CallFullName{"bufio", "", "Flush", "method"}},
      {"unsafe.Sizeof(s)", CallFullName{"unsafe", "", "Sizeof", "function"}},
      {"strings.ToUpper(\"a\")", CallFullName{"strings", "", "ToUpper", "function"}},
      {"foo()", std::nullopt},
      {"int(3)", std::nullopt},
      {"func() {}()", std::nullopt},
      {"(foo)()", std::nullopt},
      {"fs[0]()", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<CallFullName> got = GetCallFullName(fx.Info(), fx.Find<ast::CallExpr>(c.call));
    // ASSERT ends the test on a presence mismatch, so the field checks below never read an empty
    // optional.
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.call;
    if (got) {
      // Fields are compared one by one so that a failure names the one that differs.
      EXPECT_EQ(got->Package, c.want->Package) << c.call;
      EXPECT_EQ(got->Receiver, c.want->Receiver) << c.call;
      EXPECT_EQ(got->Name, c.want->Name) << c.call;
      EXPECT_EQ(got->Kind, c.want->Kind) << c.call;
    }
  }
  // A missing Info or a missing call each give nullopt.
  EXPECT_EQ(GetCallFullName(nullptr, fx.Find<ast::CallExpr>("len(s)")), std::nullopt);
  EXPECT_EQ(GetCallFullName(fx.Info(), nullptr), std::nullopt);
}

TEST(TypeShortName, NamedAndBasicTypesThroughPointers) {
  Fixture fx("calls");
  struct Case {
    const char* param;
    const char* want;
  };
  // Parameters of the calls fixture; an empty want marks a type that is neither named nor basic,
  // even after pointers are removed.
  const Case cases[] = {
      {"w", "Writer"}, {"g", "G"}, {"t", "T"}, {"err", "error"},
      {"s", ""},       {"p", ""},  {"aw", ""}, {"st", "Stringer"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(typeShortName(fx.Info()->TypeOf(fx.Find<ast::Ident>(c.param))), c.want) << c.param;
  }
  // Basic types come from a second fixture function, typed, where byte reports its own name.
  Fixture basics("typed");
  EXPECT_EQ(typeShortName(basics.Info()->TypeOf(basics.Find<ast::Ident>("i"))), "int");
  EXPECT_EQ(typeShortName(basics.Info()->TypeOf(basics.Find<ast::Ident>("b"))), "byte");
  EXPECT_EQ(typeShortName(nullptr), "");
}

TEST(GetFuncReceiver, TheFirstReceiverName) {
  const auto& pkg = testing::HelpersPackage();
  std::map<std::string, std::string> receivers;
  for (const ast::File* file : pkg.Syntax) {
    for (const ast::Decl* decl : file->Decls) {
      const auto* fn = ast::As<ast::FuncDecl>(decl);
      if (fn == nullptr) continue;
      const ast::Ident* recv = GetFuncReceiver(fn);
      std::string key(fn->Name->Name);
      // The prefix keeps a method and a function of the same name from overwriting each other in
      // the map.
      if (fn->Recv != nullptr) key = "method " + key;
      receivers[key] = recv == nullptr ? "<none>" : std::string(recv->Name);
    }
  }
  EXPECT_EQ(receivers["method M"], "t");
  // N's receiver has no name, while O's blank identifier still counts as a name.
  EXPECT_EQ(receivers["method N"], "<none>");
  EXPECT_EQ(receivers["method O"], "_");
  EXPECT_EQ(receivers["method Get"], "g");
  EXPECT_EQ(receivers["foo"], "<none>");
  EXPECT_EQ(GetFuncReceiver(nullptr), nullptr);
}

}  // namespace
}  // namespace quarlo::utils
