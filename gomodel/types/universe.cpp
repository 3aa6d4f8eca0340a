/*
 * Builds every predeclared type and object once per process and hands out pointers to them. The
 * constructor makes the basic types, byte and rune, any, error, comparable, the constants, nil and
 * the built-ins in arena memory. It sorts them by name into the universe scope or into the scope
 * of package unsafe, and only then calls key. key walks both scopes and names each reachable entry
 * with a string; the first path that reaches an entry gives it its key. The public functions read
 * this one shared instance, and the Predeclared lookups map snapshot keys back to those entries.
 */
#include "gomodel/types/universe.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gomodel/arena/arena.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/constant/value.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"
#include "gomodel/types/scope.h"
#include "gomodel/types/signature.h"
#include "gomodel/types/typeset.h"

namespace quarlo::gomodel::types {
namespace {

// One row of kBasics: the kind, its BasicInfo flags and the name it is printed with.
struct basicSpec {
  BasicKind kind;
  uint8_t info;
  std::string_view name;
};

// Typ reads basics[kind] and basics[i] is built from row i, so each row must stay at the index
// equal to its kind's value. A row moved out of place makes every later lookup return the wrong
// type.
constexpr basicSpec kBasics[] = {
    {Invalid, 0, "invalid type"},
    {Bool, BasicInfo::IsBoolean, "bool"},
    {Int, BasicInfo::IsInteger, "int"},
    {Int8, BasicInfo::IsInteger, "int8"},
    {Int16, BasicInfo::IsInteger, "int16"},
    {Int32, BasicInfo::IsInteger, "int32"},
    {Int64, BasicInfo::IsInteger, "int64"},
    {Uint, BasicInfo::IsInteger | BasicInfo::IsUnsigned, "uint"},
    {Uint8, BasicInfo::IsInteger | BasicInfo::IsUnsigned, "uint8"},
    {Uint16, BasicInfo::IsInteger | BasicInfo::IsUnsigned, "uint16"},
    {Uint32, BasicInfo::IsInteger | BasicInfo::IsUnsigned, "uint32"},
    {Uint64, BasicInfo::IsInteger | BasicInfo::IsUnsigned, "uint64"},
    {Uintptr, BasicInfo::IsInteger | BasicInfo::IsUnsigned, "uintptr"},
    {Float32, BasicInfo::IsFloat, "float32"},
    {Float64, BasicInfo::IsFloat, "float64"},
    {Complex64, BasicInfo::IsComplex, "complex64"},
    {Complex128, BasicInfo::IsComplex, "complex128"},
    {String, BasicInfo::IsString, "string"},
    {UnsafePointer, 0, "Pointer"},
    {UntypedBool, BasicInfo::IsBoolean | BasicInfo::IsUntyped, "untyped bool"},
    {UntypedInt, BasicInfo::IsInteger | BasicInfo::IsUntyped, "untyped int"},
    {UntypedRune, BasicInfo::IsInteger | BasicInfo::IsUntyped, "untyped rune"},
    {UntypedFloat, BasicInfo::IsFloat | BasicInfo::IsUntyped, "untyped float"},
    {UntypedComplex, BasicInfo::IsComplex | BasicInfo::IsUntyped, "untyped complex"},
    {UntypedString, BasicInfo::IsString | BasicInfo::IsUntyped, "untyped string"},
    {UntypedNil, BasicInfo::IsUntyped, "untyped nil"},
};
constexpr int kBasicCount = sizeof(kBasics) / sizeof(kBasics[0]);

struct builtinSpec {
  BuiltinId id;
  std::string_view name;
};

constexpr builtinSpec kBuiltins[] = {
    {BuiltinId::Append, "append"},     {BuiltinId::Cap, "cap"},
    {BuiltinId::Clear, "clear"},       {BuiltinId::Close, "close"},
    {BuiltinId::Complex, "complex"},   {BuiltinId::Copy, "copy"},
    {BuiltinId::Delete, "delete"},     {BuiltinId::Imag, "imag"},
    {BuiltinId::Len, "len"},           {BuiltinId::Make, "make"},
    {BuiltinId::Max, "max"},           {BuiltinId::Min, "min"},
    {BuiltinId::New, "new"},           {BuiltinId::Panic, "panic"},
    {BuiltinId::Print, "print"},       {BuiltinId::Println, "println"},
    {BuiltinId::Real, "real"},         {BuiltinId::Recover, "recover"},
    {BuiltinId::Add, "Add"},           {BuiltinId::Alignof, "Alignof"},
    {BuiltinId::Offsetof, "Offsetof"}, {BuiltinId::Sizeof, "Sizeof"},
    {BuiltinId::Slice, "Slice"},       {BuiltinId::SliceData, "SliceData"},
    {BuiltinId::String, "String"},     {BuiltinId::StringData, "StringData"},
};

// universeData is everything predeclared, built once.
class universeData {
 public:
  universeData();

  // Every type, object, tuple and array made below lives in this arena, so the pointers handed out
  // stay valid as long as the instance does.
  arena::Arena arena;
  // Indexed by BasicKind, in the same order as kBasics.
  const Basic* basics[kBasicCount] = {};
  // Distinct Basic objects with kinds Byte and Rune, entered in the universe under "byte" and
  // "rune".
  const Basic* byteType = nullptr;
  const Basic* runeType = nullptr;
  Named* errorType = nullptr;
  Named* comparableType = nullptr;
  Alias* anyType = nullptr;
  // The empty interface that the alias any resolves to; its Rhs, not a named type.
  Interface* anyInterface = nullptr;
  Scope universe;
  // Its parent is set to universe, and unsafePackage points at it.
  Scope unsafeScope;
  Package unsafePackage;

  // Filled only by key(); a name such as "error" can be both a type key and an object key because
  // the two maps are separate.
  std::unordered_map<std::string, const Type*> typeKeys;
  std::unordered_map<std::string, const Object*> objectKeys;
  // The entries keyed so far; each gets the key of the first path to it.
  std::unordered_set<const void*> keyed;

 private:
  template <typename T, typename... Args>
  T* make(Args&&... args) {
    // Placement-new into arena storage with the alignment of T.
    return new (arena.Allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
  }
  template <typename T>
  std::span<const T* const> list(std::initializer_list<const T*> items) {
    // The items are copied into the arena because the initializer_list's storage ends with the
    // call, while the returned span is kept.
    const T** data = arena.NewArray<const T*>(items.size());
    std::copy(items.begin(), items.end(), data);
    return {data, items.size()};
  }

  TypeName* typeName(std::string_view name, const Type* type, const Package* pkg,
                     const Scope* parent);
  void buildError(const Tuple* noParams);
  void buildComparable();
  void buildAny();
  void key();
  void keyObject(const Object* obj, const std::string& key);
  void keyType(const Type* t, std::string key);
  void keyTuple(const Tuple* t, const std::string& key);
};

TypeName* universeData::typeName(std::string_view name, const Type* type, const Package* pkg,
                                 const Scope* parent) {
  TypeName* obj = make<TypeName>();
  // Predeclared names have no position; pkg is nullptr for universe names and unsafePackage for
  // unsafe.Pointer.
  obj->SetCommon(name, pkg, token::NoPos, type, parent, token::NoPos);
  return obj;
}

universeData::universeData() {
  for (int i = 0; i < kBasicCount; ++i) {
    basics[i] = make<Basic>(kBasics[i].kind, kBasics[i].info, kBasics[i].name);
  }
  byteType = make<Basic>(Byte, BasicInfo::IsInteger | BasicInfo::IsUnsigned, "byte");
  runeType = make<Basic>(Rune, BasicInfo::IsInteger, "rune");
  unsafePackage.Set("unsafe", "unsafe", &unsafeScope, "");
  unsafeScope.SetParent(&universe);

  std::vector<const Object*> inUniverse;
  std::vector<const Object*> inUnsafe;
  for (const Basic* b : basics) {
    // A name with a space cannot be written in source, so "invalid type" and the untyped kinds
    // stay out of both scopes; key() still keys them through basics.
    if (b->Name().find(' ') != std::string_view::npos) continue;
    if (b->Kind() == UnsafePointer) {
      inUnsafe.push_back(typeName(b->Name(), b, &unsafePackage, &unsafeScope));
    } else {
      inUniverse.push_back(typeName(b->Name(), b, nullptr, &universe));
    }
  }
  inUniverse.push_back(typeName("byte", byteType, nullptr, &universe));
  inUniverse.push_back(typeName("rune", runeType, nullptr, &universe));

  // One empty tuple shared as the parameter list of error's method.
  const Tuple* noParams = make<Tuple>();
  buildAny();
  inUniverse.push_back(anyType->Obj());
  buildError(noParams);
  inUniverse.push_back(errorType->Obj());
  buildComparable();
  inUniverse.push_back(comparableType->Obj());

  struct constSpec {
    std::string_view name;
    const Basic* type;
    const constant::Value* value;
  };
  for (const constSpec& c :
       {constSpec{"true", basics[UntypedBool], constant::Value::MakeBool(true, arena)},
        constSpec{"false", basics[UntypedBool], constant::Value::MakeBool(false, arena)},
        constSpec{"iota", basics[UntypedInt], constant::Value::MakeInt64(0, arena)}}) {
    Const* obj = make<Const>();
    obj->SetCommon(c.name, nullptr, token::NoPos, c.type, &universe, token::NoPos);
    obj->SetVal(c.value);
    inUniverse.push_back(obj);
  }
  Nil* nil = make<Nil>();
  nil->SetCommon("nil", nullptr, token::NoPos, basics[UntypedNil], &universe, token::NoPos);
  inUniverse.push_back(nil);
  for (const builtinSpec& b : kBuiltins) {
    Builtin* obj = make<Builtin>(b.id);
    bool isUnsafe = b.id >= BuiltinId::Add;
    // Built-ins get the invalid basic type as their type.
    obj->SetCommon(b.name, isUnsafe ? &unsafePackage : nullptr, token::NoPos, basics[Invalid],
                   isUnsafe ? &unsafeScope : &universe, token::NoPos);
    (isUnsafe ? inUnsafe : inUniverse).push_back(obj);
  }

  // Sorting by name fixes the order in which key() visits objects, and therefore which path names
  // an entry reached twice. The scope gets an arena copy, so the vectors may go away afterwards.
  auto install = [this](Scope& scope, std::vector<const Object*>& objects) {
    std::sort(objects.begin(), objects.end(),
              [](const Object* a, const Object* b) { return a->Name() < b->Name(); });
    const Object** data = arena.NewArray<const Object*>(objects.size());
    std::copy(objects.begin(), objects.end(), data);
    scope.SetObjects({data, objects.size()});
  };
  install(universe, inUniverse);
  install(unsafeScope, inUnsafe);
  // Must run last, because it walks the scopes' objects.
  key();
}

void universeData::buildAny() {
  anyInterface = make<Interface>();
  // The alias and its TypeName refer to each other, so the alias is allocated empty first and
  // completed by Set.
  anyType = make<Alias>();
  TypeName* obj = typeName("any", anyType, nullptr, &universe);
  anyType->Set(obj, nullptr, {}, {}, anyInterface);
}

void universeData::buildError(const Tuple* noParams) {
  errorType = make<Named>();
  TypeName* obj = typeName("error", errorType, nullptr, &universe);

  Var* recv = make<Var>();
  recv->SetCommon("", nullptr, token::NoPos, errorType, nullptr, token::NoPos);
  recv->Set(VarKind::RecvVar, false, nullptr);
  Var* result = make<Var>();
  result->SetCommon("", nullptr, token::NoPos, basics[String], nullptr, token::NoPos);
  result->Set(VarKind::ResultVar, false, nullptr);
  Tuple* results = make<Tuple>();
  results->SetVariables(list<Var>({result}));
  Signature* sig = make<Signature>();
  sig->SetRecv(recv);
  sig->SetParams(noParams, results, false);
  Func* method = make<Func>();
  method->SetCommon("Error", nullptr, token::NoPos, sig, nullptr, token::NoPos);

  Interface* iface = make<Interface>();
  auto methods = list<Func>({method});
  // The one method list serves as both the explicit and the complete methods, and the type set is
  // filled by hand rather than computed.
  iface->SetElements(methods, {}, methods, false);
  TypeSet* set = make<TypeSet>();
  set->Methods = methods;
  iface->SetTypeSet(set);
  errorType->Set(obj, nullptr, {}, {}, iface);
}

void universeData::buildComparable() {
  comparableType = make<Named>();
  TypeName* obj = typeName("comparable", comparableType, nullptr, &universe);
  Interface* iface = make<Interface>();
  TypeSet* set = make<TypeSet>();
  // comparable has no methods; only the Comparable flag of its type set sets it apart.
  set->Comparable = true;
  iface->SetTypeSet(set);
  comparableType->Set(obj, nullptr, {}, {}, iface);
}

// key gives every predeclared entry its key, by the walk that the front
// end makes over go/types' universe.
void universeData::key() {
  // Basics come first under their own names and are marked keyed, so any later walk that reaches
  // one stops there.
  for (const Basic* b : basics) {
    keyed.insert(b);
    typeKeys.emplace(std::string(b->Name()), b);
  }
  for (const Object* obj : universe.Objects()) keyObject(obj, std::string(obj->Name()));
  for (const Object* obj : unsafeScope.Objects()) {
    keyObject(obj, "unsafe." + std::string(obj->Name()));
  }
}

void universeData::keyObject(const Object* obj, const std::string& key) {
  // An entry reached a second time keeps the key of its first path.
  if (!keyed.insert(obj).second) return;
  objectKeys.emplace(key, obj);
  keyType(obj->Type(), key);
}

void universeData::keyType(const Type* t, std::string key) {
  if (t == nullptr) return;
  // A basic type is always keyed by its own name, whatever path reached it; key is taken by value
  // so it can be replaced here.
  if (const Basic* b = As<Basic>(t)) key = std::string(b->Name());
  if (!keyed.insert(t).second) return;
  typeKeys.emplace(key, t);
  // Example for error: type "error", its interface "error.underlying", method object and signature
  // "error.underlying.Error", receiver "error.underlying.Error.recv", results tuple
  // "error.underlying.Error.results", result var "…results.0". The params tuple is empty, so no
  // key is given to it.
  if (const Named* n = As<Named>(t)) {
    keyType(n->DeclaredUnderlying(), key + ".underlying");
  } else if (const Alias* a = As<Alias>(t)) {
    keyType(a->Rhs(), key + ".rhs");
  } else if (const Interface* i = As<Interface>(t)) {
    for (int m = 0; m < i->NumExplicitMethods(); ++m) {
      const Func* f = i->ExplicitMethod(m);
      keyObject(f, key + "." + std::string(f->Name()));
    }
  } else if (const Signature* s = As<Signature>(t)) {
    if (s->Recv() != nullptr) keyObject(s->Recv(), key + ".recv");
    keyTuple(s->Params(), key + ".params");
    keyTuple(s->Results(), key + ".results");
  }
}

// keyTuple skips empty tuples, which go/types represents as nil.
void universeData::keyTuple(const Tuple* t, const std::string& key) {
  // An empty tuple and its elements get no key, so the shared noParams tuple is never keyed.
  if (t->Len() == 0) return;
  keyType(t, key);
  for (int i = 0; i < t->Len(); ++i) keyObject(t->At(i), key + "." + std::to_string(i));
}

const universeData& data() {
  // Function-local static initialisation runs the constructor once, even on concurrent first
  // calls; the instance is never deleted, so no destructor runs at exit.
  static const universeData* d = new universeData();
  return *d;
}

}  // namespace

const Scope* Universe() { return &data().universe; }
const Package* Unsafe() { return &data().unsafePackage; }
// Indexes basics directly by the kind's value.
const Basic* Typ(BasicKind kind) { return data().basics[kind]; }
const Basic* UniverseByte() { return data().byteType; }
const Basic* UniverseRune() { return data().runeType; }
const Named* UniverseError() { return data().errorType; }
const Named* UniverseComparable() { return data().comparableType; }
const Alias* UniverseAny() { return data().anyType; }
const Interface* UniverseAnyInterface() { return data().anyInterface; }

const Type* PredeclaredType(std::string_view key) {
  // Builds a std::string from the view because the map is keyed by std::string.
  auto it = data().typeKeys.find(std::string(key));
  return it == data().typeKeys.end() ? nullptr : it->second;
}

const Object* PredeclaredObject(std::string_view key) {
  auto it = data().objectKeys.find(std::string(key));
  return it == data().objectKeys.end() ? nullptr : it->second;
}

const Scope* PredeclaredScope(std::string_view key) {
  // Only these two scope keys exist; any other key gives nullptr.
  if (key == "universe") return Universe();
  if (key == "unsafe") return &data().unsafeScope;
  return nullptr;
}

const Package* PredeclaredPackage(std::string_view key) {
  return key == "unsafe" ? Unsafe() : nullptr;
}

}  // namespace quarlo::gomodel::types
