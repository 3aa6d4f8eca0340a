// What the rules lean on, asked of the fixture packages directly: type sets
// and core types of constraints, basic predicates through type parameters,
// constants at the integer bounds, aliases, promoted methods, a method set
// spread over two files, and names looked up in imported packages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gomodel/frontendRunner/runner.h"
#include "gomodel/types/assignability.h"
#include "gomodel/types/basic.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/constant/value.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/lookup.h"
#include "gomodel/types/methodset.h"
#include "gomodel/types/named.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"
#include "gomodel/types/predicates.h"
#include "gomodel/types/scope.h"
#include "gomodel/types/selection.h"
#include "gomodel/types/signature.h"
#include "gomodel/types/typeset.h"
#include "gomodel/types/typestring.h"
#include "gomodel/types/universe.h"
#include "tests/testutil/process.h"

namespace quarlo::gomodel::types {
namespace {

// Loads the fixture module through the front-end binary once and keeps it in a function-local
// static, so every test reads the same packages and type objects. Identity checks such as Origin()
// == set hold only because both sides come from this one load.
const packages::LoadedModule& fixtures() {
  static const std::unique_ptr<packages::LoadedModule> module = [] {
    frontendRunner::CancelToken cancel;
    frontendRunner::LoadResult r = frontendRunner::LoadModule(
        testutil::BinPath("quarlo-golang-frontend"),
        testutil::SourcePath("gomodel/types/testdata/fixtures"), cancel, [](std::string_view) {});
    // The load error is recorded with ADD_FAILURE rather than an ASSERT, because an ASSERT cannot
    // be used in a lambda that returns a value. The error's text is what a failing run shows.
    if (r.Err != nullptr) ADD_FAILURE() << r.Err->Error();
    return std::move(r.Module);
  }();
  return *module;
}

// Matches root packages by full path, so pkg("generics") finds example.com/fixtures/generics.
// Entries without type information are passed over. A miss records a failure and returns nullptr,
// which callers must check.
const Package* pkg(const std::string& name) {
  for (const packages::Package* p : fixtures().Pkgs) {
    if (p->PkgPath == "example.com/fixtures/" + name && p->Types != nullptr) return p->Types;
  }
  ADD_FAILURE() << "no package " << name;
  return nullptr;
}

// Looks only in the package's top-level scope, so fields, methods and local names are not found
// here. A missing package or a missing name both give nullptr, with a failure recorded.
const Object* obj(const std::string& package, const std::string& name) {
  const Package* p = pkg(package);
  const Object* o = p == nullptr ? nullptr : p->Scope()->Lookup(name);
  if (o == nullptr) ADD_FAILURE() << "no object " << package << "." << name;
  return o;
}

const Type* typeOf(const std::string& package, const std::string& name) {
  const Object* o = obj(package, name);
  return o == nullptr ? nullptr : o->Type();
}

// typeParam is the first type parameter of a generic function.
const Type* typeParam(const std::string& package, const std::string& func) {
  // Only a missing or non-function object is guarded against. The function must really be generic,
  // since [0] on its type parameter list is not checked.
  const Func* f = As<Func>(obj(package, func));
  return f == nullptr ? nullptr : f->Signature()->TypeParams()[0];
}

// Renders a type set for comparison with the tables. A set not restricted by terms gives
// "comparable" or "all". Otherwise the terms are joined by " | ", with "~" marking tilde terms,
// and a restricted set with no terms gives "empty". For example, a constraint of ~float32 |
// ~float64 gives exactly that text; the nil qualifier writes full package paths.
std::string terms(const Type* t) {
  const TypeSet* set = TypeSetOf(t);
  if (set == nullptr) return "not an interface";
  if (set->AllTypes) return set->Comparable ? "comparable" : "all";
  std::string out;
  for (const Term& term : set->Terms) {
    if (!out.empty()) out += " | ";
    out += (term.Tilde ? "~" : "") + TypeString(term.Type, nullptr);
  }
  return out.empty() ? "empty" : out;
}

TEST(Fixtures, TypeSetsAndCoreTypes) {
  struct testCase {
    const char* name;
    const char* terms;
    const char* core;
  };
  // Each row names a type of the generics package, its expected terms, and its core type or "-"
  // for none. RecvChans keeps the receive direction as its core type. MixedChans has none because
  // the directions conflict, and Float has none because its terms' underlying types differ.
  const testCase cases[] = {
      {"Float", "~float32 | ~float64", "-"},
      {"Text", "~string | ~[]byte", "-"},
      {"RecvChans", "chan int | <-chan int", "<-chan int"},
      {"MixedChans", "chan<- int | <-chan int", "-"},
      {"Number", "~float64", "float64"},
      {"Empty", "empty", "-"},
  };
  for (const testCase& c : cases) {
    const Type* t = typeOf("generics", c.name);
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(terms(t), c.terms) << c.name;
    const Type* core = CoreType(t);
    EXPECT_EQ(core == nullptr ? "-" : TypeString(core, nullptr), c.core) << c.name;
  }
  // The predeclared comparable is unrestricted but marked comparable, and any is fully
  // unrestricted. A type that is not an interface and is already an underlying type is its own
  // core type.
  EXPECT_EQ(terms(UniverseComparable()), "comparable");
  EXPECT_EQ(terms(UniverseAny()), "all");
  EXPECT_EQ(CoreType(Typ(Int)), Typ(Int));
}

TEST(Fixtures, PredicatesLookThroughTypeParameters) {
  // These are the first type parameters of Mean and Len. The predicates are asked of the
  // parameters, so they answer for the types in each constraint's set rather than for the
  // parameter itself.
  const Type* f = typeParam("generics", "Mean");
  const Type* s = typeParam("generics", "Len");
  ASSERT_NE(f, nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(IsFloat(f));
  EXPECT_TRUE(IsNumeric(f));
  EXPECT_FALSE(IsInteger(f));
  EXPECT_FALSE(IsUntyped(f));
  EXPECT_FALSE(IsString(s));  // ~[]byte is not a string
  EXPECT_TRUE(IsInterface(f));
  EXPECT_TRUE(Comparable(f));
  // Len's set holds ~[]byte, a slice type, so that parameter as a whole is not comparable, while
  // Mean's is.
  EXPECT_FALSE(Comparable(s));
  EXPECT_TRUE(IsFloat(typeOf("generics", "Celsius")));
  // Satisfies checks a type against the constraint interface behind Mean's parameter; int is
  // outside its type set.
  EXPECT_TRUE(Satisfies(typeOf("generics", "Celsius"), As<Interface>(f->Underlying())));
  EXPECT_FALSE(Satisfies(Typ(Int), As<Interface>(f->Underlying())));
}

TEST(Fixtures, ConstantsAtTheIntegerBounds) {
  // Gives the constant's value, or nullptr when the name is not a constant.
  auto value = [](const char* name) {
    const Const* c = As<Const>(obj("constants", name));
    return c == nullptr ? nullptr : c->Val();
  };
  struct testCase {
    const char* name;
    const char* exact;
  };
  // These rows are the expected ExactString output. Integers appear in full decimal even past 64
  // bits, non-integral rationals as a fraction such as 1/3, complex values in parentheses, and
  // strings quoted with escapes.
  const testCase cases[] = {
      {"MaxUint64", "18446744073709551615"},
      {"MinInt64", "-9223372036854775808"},
      {"MaxInt64", "9223372036854775807"},
      {"MaxUint32", "4294967295"},
      {"MinInt32", "-2147483648"},
      {"MaxInt8", "127"},
      {"MinInt8", "-128"},
      {"MaxUint8", "255"},
      {"MaxUint", "18446744073709551615"},
      {"MaxInt16", "32767"},
      {"MinInt16", "-32768"},
      {"MaxUint16", "65535"},
      {"MaxInt32", "2147483647"},
      {"MaxInt", "9223372036854775807"},
      {"MinInt", "-9223372036854775808"},
      {"MathUint", "18446744073709551615"},
      {"Huge", "1606938044258990275541962092341162602522202993782792835301376"},
      {"Third", "1/3"},
      {"Rune", "120"},
      {"Imag", "(1 + 5/2i)"},
      {"Text", "\"tab\\there \\\"quoted\\\"\""},
      {"Yes", "true"},
  };
  for (const testCase& c : cases) {
    const constant::Value* v = value(c.name);
    ASSERT_NE(v, nullptr) << c.name;
    EXPECT_EQ(v->ExactString(), c.exact) << c.name;
  }
  // Uint64Val and Int64Val give nullopt when the exact value does not fit. MaxUint64 is 2^64−1,
  // which fits uint64 but not int64; MinInt64 is −2^63, which fits only int64.
  EXPECT_EQ(value("MaxUint64")->Uint64Val(), std::optional<uint64_t>(UINT64_MAX));
  EXPECT_EQ(value("MaxUint64")->Int64Val(), std::nullopt);
  EXPECT_EQ(value("MinInt64")->Int64Val(), std::optional<int64_t>(INT64_MIN));
  EXPECT_EQ(value("MinInt64")->Uint64Val(), std::nullopt);
  EXPECT_EQ(value("MinInt64")->Sign(), -1);
  // Compare returns 1 when the first value is the larger, here even though MaxUint64 does not fit
  // int64.
  EXPECT_EQ(constant::Compare(*value("MaxUint64"), *value("MaxInt64")), 1);
  EXPECT_DOUBLE_EQ(value("Third")->Float64Val(), 1.0 / 3);
  // Float64Val of a value beyond the range of double yields HUGE_VAL, while a tiny value keeps its
  // nearest double.
  EXPECT_EQ(value("Big")->Float64Val(), HUGE_VAL);
  EXPECT_DOUBLE_EQ(value("Tiny")->Float64Val(), 1e-100);
  // The typed variable keeps the constant's type; the untyped constant does not.
  EXPECT_EQ(TypeString(typeOf("constants", "u64"), nullptr), "uint64");
  EXPECT_EQ(TypeString(typeOf("constants", "MaxUint64"), nullptr), "untyped int");
  EXPECT_EQ(TypeString(typeOf("constants", "Third"), nullptr), "untyped float");
}

TEST(Fixtures, Aliases) {
  // Chain is an alias of another alias. Rhs stops at the next alias, aliases.Int, which is written
  // with its full path, while Unalias follows the whole chain down to int.
  const TypeName* chain = As<TypeName>(obj("aliases", "Chain"));
  ASSERT_NE(chain, nullptr);
  EXPECT_TRUE(chain->IsAlias());
  EXPECT_EQ(TypeString(As<Alias>(chain->Type())->Rhs(), nullptr),
            "example.com/fixtures/aliases.Int");
  EXPECT_EQ(Unalias(chain->Type()), Typ(Int));
  EXPECT_TRUE(Identical(chain->Type(), Typ(Int)));

  // Set is a generic alias. Strings is an alias of an instantiation of Set, and that
  // instantiation's Origin points back to Set itself.
  const Alias* set = As<Alias>(typeOf("aliases", "Set"));
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->TypeParams().size(), 1u);
  EXPECT_EQ(ObjectString(set->Obj(), RelativeTo(pkg("aliases"))),
            "type Set[K comparable] = map[K]struct{}");
  const Alias* strings = As<Alias>(typeOf("aliases", "Strings"));
  ASSERT_NE(strings, nullptr);
  const Alias* inst = As<Alias>(strings->Rhs());
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(inst->Origin(), set);
  EXPECT_EQ(TypeString(Unalias(strings), nullptr), "map[string]struct{}");

  const Alias* pairOf = As<Alias>(typeOf("aliases", "PairOf"));
  ASSERT_NE(pairOf, nullptr);
  // NameQualifier writes the imported generics package by name rather than by path, and the
  // alias's own type parameter V stays unqualified.
  EXPECT_EQ(TypeString(pairOf->Rhs(), NameQualifier(pkg("aliases"))), "generics.Pair[string, V]");
  EXPECT_FALSE(As<TypeName>(obj("generics", "Celsius"))->IsAlias());
  // byte is an alias in the universe, while Celsius is a defined type.
  EXPECT_TRUE(As<TypeName>(Universe()->Lookup("byte"))->IsAlias());
}

TEST(Fixtures, PromotedFieldsAndMethods) {
  const Type* service = typeOf("embedding", "Service");
  const Package* p = pkg("embedding");
  ASSERT_NE(service, nullptr);
  // Each row asks LookupFieldOrMethod for a name, with or without an addressable receiver. It
  // checks the object found, the index path of field positions through embedded fields, and the
  // Indirect flag.
  struct testCase {
    const char* name;
    bool addressable;
    const char* found;  // ObjectString, or "-"
    std::vector<int> index;
    bool indirect;
  };
  // Name is ambiguous at one depth, so no object is found, though the index is still reported.
  // SetName without an addressable receiver finds nothing but sets Indirect. The unexported name
  // is found because the package is passed.
  const testCase cases[] = {
      {"ID", false, "field ID string", {4}, false},
      {"Name", false, "-", {1, 1}, false},  // Base.Name and Logger.Name collide
      {"SetName", false, "-", {}, true},    // needs an addressable receiver
      {"SetName", true, "func (*Base).SetName(n string)", {0, 1}, false},
      {"Log", false, "func (Logger).Log(string)", {1, 0}, true},
      {"Lock", true, "func (*sync.Mutex).Lock()", {2, 0}, false},
      {"Read", false, "func (io.Reader).Read(p []byte) (n int, err error)", {3, 0}, false},
      {"name", false, "field name string", {0, 1}, false},
      {"Missing", false, "-", {}, false},
  };
  for (const testCase& c : cases) {
    LookupResult r = LookupFieldOrMethod(service, c.addressable, p, c.name);
    std::string found = r.Obj == nullptr ? "-" : ObjectString(r.Obj, RelativeTo(p));
    EXPECT_EQ(found, c.found) << c.name;
    EXPECT_EQ(r.Index, c.index) << c.name;
    EXPECT_EQ(r.Indirect, c.indirect) << c.name;
  }
  // Without the package only exported names are found.
  EXPECT_EQ(LookupFieldOrMethod(service, false, nullptr, "name").Obj, nullptr);
  // A defined pointer type has its element's fields but no methods.
  const Type* named = typeOf("embedding", "Named");
  EXPECT_NE(LookupFieldOrMethod(named, false, p, "ID").Obj, nullptr);
  EXPECT_EQ(LookupFieldOrMethod(named, true, p, "SetName").Obj, nullptr);
  EXPECT_EQ(NewMethodSet(named).Len(), 0);

  // A promoted method's value has the outer type as receiver; its method
  // expression takes the outer type first.
  MethodSet serviceMethods = NewMethodSet(service);
  const Selection* log = serviceMethods.Lookup(p, "Log");
  ASSERT_NE(log, nullptr);
  // Selection::Type takes an arena for the types it creates; they live in scratch, so value and
  // the expression type must not outlive it.
  arena::Arena scratch;
  const Signature* value = As<Signature>(log->Type(scratch));
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->Recv()->Type(), service);
  EXPECT_EQ(TypeString(value, RelativeTo(p)), "func(string)");
  // A method expression selection built over the same path as the method value gives the
  // receiver-first form.
  Selection expr(SelectionKind::MethodExpr, service, log->Obj(), log->Index(), log->Indirect());
  EXPECT_EQ(TypeString(expr.Type(scratch), RelativeTo(p)), "func(Service, string)");
}

TEST(Fixtures, InterfacesEmbeddingInterfaces) {
  const Named* rwc = As<Named>(typeOf("embedding", "ReadWriteCloser"));
  const Named* rc = As<Named>(typeOf("embedding", "ReadCloser"));
  ASSERT_NE(rwc, nullptr);
  ASSERT_NE(rc, nullptr);
  const Interface* iface = As<Interface>(rwc->Underlying());
  // ReadWriteCloser declares one method itself and embeds two interfaces. Methods() is its full
  // method set, expected in name order.
  EXPECT_EQ(iface->NumExplicitMethods(), 1);
  EXPECT_EQ(iface->NumEmbeddeds(), 2);
  std::vector<std::string> names;
  for (const Func* m : iface->Methods()) names.emplace_back(m->Name());
  EXPECT_THAT(names, ::testing::ElementsAre("Close", "Flush", "Read", "Write"));
  EXPECT_TRUE(Implements(rwc, As<Interface>(rc->Underlying())));
  EXPECT_FALSE(Implements(rc, iface));
  EXPECT_TRUE(AssignableTo(rwc, rc));
  EXPECT_FALSE(AssignableTo(rc, rwc));
  const Type* file = typeOf("embedding", "file");
  EXPECT_FALSE(Implements(file, iface));  // the methods have pointer receivers
  // With static set, MissingMethod reports Close and marks WrongType, because file has that
  // method, but only on a pointer receiver.
  MissingResult missing = MissingMethod(file, iface, true);
  ASSERT_NE(missing.Method, nullptr);
  EXPECT_EQ(missing.Method->Name(), "Close");
  EXPECT_TRUE(missing.WrongType);
  // All four methods are on *file, so only the pointer method set holds them.
  EXPECT_EQ(NewPointerMethodSet(file).Len(), 4);
  EXPECT_EQ(NewMethodSet(file).Len(), 0);
}

TEST(Fixtures, MethodsDeclaredInAnotherFile) {
  // Counter is declared in one file of the split package and its methods in another. The named
  // type still gathers both methods: Inc first with a pointer receiver, the second with a value
  // receiver.
  const Named* counter = As<Named>(typeOf("split", "Counter"));
  ASSERT_NE(counter, nullptr);
  ASSERT_EQ(counter->NumMethods(), 2);
  const Func* inc = counter->Method(0);
  EXPECT_EQ(inc->FullName(), "(*example.com/fixtures/split.Counter).Inc");
  EXPECT_TRUE(inc->HasPtrRecv());
  EXPECT_FALSE(counter->Method(1)->HasPtrRecv());
  // Positions map back to their files through the module's shared file set.
  const token::File* typeFile = fixtures().FSet.File(counter->Obj()->Pos());
  const token::File* methodFile = fixtures().FSet.File(inc->Pos());
  ASSERT_NE(typeFile, nullptr);
  ASSERT_NE(methodFile, nullptr);
  EXPECT_THAT(typeFile->Name(), ::testing::EndsWith("split/type.go"));
  EXPECT_THAT(methodFile->Name(), ::testing::EndsWith("split/methods.go"));
  // The value method set holds only the value-receiver method String, while the pointer set also
  // has Inc. Lookup with no package matches exported names.
  MethodSet values = NewMethodSet(counter);
  MethodSet pointers = NewPointerMethodSet(counter);
  ASSERT_EQ(values.Len(), 1);
  EXPECT_EQ(values.At(0).Obj()->Name(), "String");
  EXPECT_EQ(pointers.Len(), 2);
  EXPECT_NE(pointers.Lookup(nullptr, "Inc"), nullptr);
  EXPECT_EQ(values.Lookup(nullptr, "Inc"), nullptr);
}

TEST(Fixtures, ContextParametersAndImportedScopes) {
  const Func* handle = As<Func>(obj("contexts", "Handle"));
  ASSERT_NE(handle, nullptr);
  // The first parameter's type is the context package's named Context type, written with the
  // package name under NameQualifier.
  const Type* ctx = handle->Signature()->Params()->At(0)->Type();
  EXPECT_EQ(TypeString(ctx, NameQualifier(pkg("contexts"))), "context.Context");
  const Named* named = As<Named>(ctx);
  ASSERT_NE(named, nullptr);
  const Package* context = named->Obj()->Pkg();
  EXPECT_EQ(context->Path(), "context");
  // The imported package's scope answers lookups of its exported names.
  const Object* background = context->Scope()->Lookup("Background");
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->kind(), ObjectKind::Func);
  // Background's result type is identical to the parameter's type, so both resolve to the one
  // Context of the imported package.
  EXPECT_TRUE(Identical(As<Func>(background)->Signature()->Results()->At(0)->Type(), ctx));
  EXPECT_TRUE(IsInterface(ctx));
  EXPECT_TRUE(Implements(ctx, As<Interface>(ctx->Underlying())));
  // The error result is the universe's own error type, compared by pointer.
  EXPECT_EQ(handle->Signature()->Results()->At(0)->Type(), UniverseError());
  EXPECT_EQ(ObjectString(handle, RelativeTo(pkg("contexts"))),
            "func Handle(ctx context.Context, name string) error");
}

// Every root package must carry type information: the expression types, definitions and scopes
// must be non-empty, and each file must record its Go version.
TEST(Fixtures, InfoOfEveryRootPackage) {
  for (const packages::Package* p : fixtures().Pkgs) {
    ASSERT_NE(p->Types, nullptr) << p->ID;
    ASSERT_NE(p->TypesInfo, nullptr) << p->ID;
    EXPECT_FALSE(p->TypesInfo->Types.empty()) << p->ID;
    EXPECT_FALSE(p->TypesInfo->Defs.empty()) << p->ID;
    EXPECT_FALSE(p->TypesInfo->Scopes.empty()) << p->ID;
    for (const ast::File* f : p->Syntax) {
      EXPECT_EQ(p->TypesInfo->FileVersions.at(f), "go1.26") << p->ID;
      // The package clause's name defines no object.
      auto def = p->TypesInfo->Defs.find(f->Name);
      ASSERT_NE(def, p->TypesInfo->Defs.end()) << p->ID;
      // The key is present with a nullptr value, which is not the same as a missing key.
      EXPECT_EQ(def->second, nullptr);
      for (const ast::ImportSpec* spec : f->Imports) {
        // Each import's package name object belongs to its file's scope, not to the package scope.
        const PkgName* name = p->TypesInfo->PkgNameOf(spec);
        ASSERT_NE(name, nullptr) << p->ID;
        EXPECT_EQ(name->Parent(), p->TypesInfo->Scopes.at(f));
      }
    }
  }
}

}  // namespace
}  // namespace quarlo::gomodel::types
