/*
 * Decodes a types section into the shared type graph in two passes. allocate reads a count for
 * each of the four tables, then one kind per entry, looking up predeclared entries by key and
 * making the others empty in the arena; the fill functions then read each new entry's fields in
 * the same order: packages, scopes, objects, types. Because all entries exist before any is
 * filled, a reference (a 1-based index, 0 for none) may name an entry of this section in either
 * direction, or one of an earlier section. Only a section read without failure goes on to check
 * and computeTypeSets. Constants are read into the constants_ pool, or reduced with GMP for
 * floats.
 */
#include "gomodel/snapshot/types_decoder.h"

#include <algorithm>
#include <climits>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "gomodel/ast/ast.h"
#include "gomodel/types/basic.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/constant/value.h"
#include "gomodel/types/named.h"
#include "gomodel/types/signature.h"
#include "gomodel/types/typeset.h"
#include "gomodel/types/union.h"
#include "gomodel/types/universe.h"

namespace quarlo::gomodel::snapshot {
namespace {

namespace ty = types;

// The wire kinds of graph entries (frontend/snapshot/types_graph.go).
constexpr uint64_t kPredeclared = 0;
// Package and scope entries are only predeclared or defined; object and type entries use 0 for
// predeclared and otherwise a wire kind from the enums below.
constexpr uint64_t kDefined = 1;

// Wire type kinds start at 1 because 0 marks a predeclared type; newType maps each one to its
// model class.
enum wireType : uint64_t {
  wirePointer = 1,
  wireSlice,
  wireArray,
  wireMap,
  wireChan,
  wireStruct,
  wireTuple,
  wireSignature,
  wireInterface,
  wireNamed,
  wireTypeParam,
  wireUnion,
  wireAlias,
};

// Object wire kinds also start at 1; newObject makes no built-in or nil object, so those can
// arrive only as predeclared entries.
enum wireObject : uint64_t {
  wireVar = 1,
  wireConst,
  wireTypeName,
  wireFunc,
  wirePkgName,
  wireLabel,
};

// kMaxConstantDepth bounds the nesting of constant values (a complex value
// holds two others, nothing deeper).
constexpr int kMaxConstantDepth = 2;
// kMaxBinaryExponent bounds the binary exponent of a float constant, far
// beyond what go/types accepts, so that a corrupt stream cannot ask for an
// enormous power of two.
constexpr int64_t kMaxBinaryExponent = int64_t{1} << 20;

// The names are indexed by TypeKind and must stay in its order; they only feed error messages.
std::string typeKindName(ty::TypeKind kind) {
  static const char* const names[] = {
      "",      "basic",     "pointer",   "slice", "array",          "map",   "channel", "struct",
      "tuple", "signature", "interface", "named", "type parameter", "union", "alias"};
  return names[static_cast<int>(kind)];
}

// Indexed by ObjectKind in the same way.
std::string objectKindName(ty::ObjectKind kind) {
  static const char* const names[] = {"",          "variable", "constant",
                                      "type name", "function", "package name",
                                      "label",     "built-in", "nil"};
  return names[static_cast<int>(kind)];
}

// Returns nullptr for a kind outside the enum, which allocate reports as an unknown type kind.
ty::Type* newType(uint64_t kind, arena::Arena& arena) {
  switch (kind) {
    case wirePointer:
      return arena.New<ty::Pointer>();
    case wireSlice:
      return arena.New<ty::Slice>();
    case wireArray:
      return arena.New<ty::Array>();
    case wireMap:
      return arena.New<ty::Map>();
    case wireChan:
      return arena.New<ty::Chan>();
    case wireStruct:
      return arena.New<ty::Struct>();
    case wireTuple:
      return arena.New<ty::Tuple>();
    case wireSignature:
      return arena.New<ty::Signature>();
    case wireInterface:
      return arena.New<ty::Interface>();
    case wireNamed:
      return arena.New<ty::Named>();
    case wireTypeParam:
      return arena.New<ty::TypeParam>();
    case wireUnion:
      return arena.New<ty::Union>();
    case wireAlias:
      return arena.New<ty::Alias>();
  }
  return nullptr;
}

ty::Object* newObject(uint64_t kind, arena::Arena& arena) {
  switch (kind) {
    case wireVar:
      return arena.New<ty::Var>();
    case wireConst:
      return arena.New<ty::Const>();
    case wireTypeName:
      return arena.New<ty::TypeName>();
    case wireFunc:
      return arena.New<ty::Func>();
    case wirePkgName:
      return arena.New<ty::PkgName>();
    case wireLabel:
      return arena.New<ty::Label>();
  }
  return nullptr;
}

// reserveFor makes room for n more entries in table. It grows by a quarter
// rather than doubling: the tables live as long as the model, and doubling
// left a third of their space unused (2 MB on golang.org/x/tools).
template <typename T>
void reserveFor(std::vector<T>& table, uint64_t n) {
  // With 100 entries in a table of capacity 100, five more reserve 125 slots and fifty more
  // reserve 150: the larger of the need and a quarter's growth.
  size_t want = table.size() + static_cast<size_t>(n);
  if (want <= table.capacity()) return;
  table.reserve(std::max(want, table.capacity() + table.capacity() / 4));
}

}  // namespace

uint64_t TypesDecoder::count(const char* what) { return in_->Count(what); }

// The count is bounded so that the four tables together stay within kMaxEntries; taking the min
// first keeps the subtraction from wrapping when the tables already hold that many.
uint64_t TypesDecoder::entryCount(const char* what) {
  uint64_t at = in_->Offset();
  uint64_t n = count(what);
  uint64_t total =
      graph_.Packages.size() + graph_.Scopes.size() + graph_.Objects.size() + graph_.Types.size();
  if (!in_->Failed() && n > kMaxEntries - std::min(total, kMaxEntries)) {
    in_->FailAt(at, std::string(what) + " count " + std::to_string(n) +
                        " takes the type graph beyond " + std::to_string(kMaxEntries) + " entries");
    return 0;
  }
  return n;
}

void TypesDecoder::ReadGraph() {
  // The empty tuple is made once and stands in for every absent parameter or result tuple (see
  // tupleRef).
  if (emptyTuple_ == nullptr) emptyTuple_ = make<ty::Tuple>();
  newEntries fresh;
  if (!allocate(fresh)) return;
  // Fields follow in the order the entries were allocated; predeclared entries are nullptr in
  // fresh and have no fields in the stream. Filling stops at the first failure.
  for (ty::Package* p : fresh.packages) {
    if (p != nullptr && !in_->Failed()) fillPackage(p);
  }
  for (ty::Scope* s : fresh.scopes) {
    if (s != nullptr && !in_->Failed()) fillScope(s);
  }
  for (ty::Object* obj : fresh.objects) {
    if (obj != nullptr && !in_->Failed()) fillObject(obj);
  }
  for (ty::Type* t : fresh.types) {
    if (t != nullptr && !in_->Failed()) fillType(t);
  }
  // The graph is checked and its type sets computed only when every entry was filled.
  if (in_->Failed() || !check(fresh)) return;
  computeTypeSets(fresh);
}

// allocate reads the section's header and makes its entries; predeclared
// entries are looked up and recorded as nullptr in fresh.
bool TypesDecoder::allocate(newEntries& fresh) {
  uint64_t np = entryCount("package");
  uint64_t ns = entryCount("scope");
  uint64_t no = entryCount("object");
  uint64_t nt = entryCount("type");
  if (in_->Failed()) return false;
  // Every entry takes at least its kind byte, so counts that together exceed the bytes left are
  // rejected before the tables are grown.
  if (np + ns + no + nt > in_->Remaining()) {
    in_->Fail("entry counts exceed the section");
    return false;
  }
  reserveFor(graph_.Packages, np);
  reserveFor(graph_.Scopes, ns);
  reserveFor(graph_.Objects, no);
  reserveFor(graph_.Types, nt);
  // Reads an entry's kind and, for a predeclared one, the key it is looked up by.
  auto kindOf = [this](const char* what, std::string_view* key) -> uint64_t {
    uint64_t kind = in_->Uvarint();
    if (kind == kPredeclared) *key = str();
    (void)what;
    return kind;
  };
  for (uint64_t i = 0; i < np && !in_->Failed(); ++i) {
    uint64_t at = in_->Offset();
    std::string_view key;
    uint64_t kind = kindOf("package", &key);
    if (in_->Failed()) break;
    ty::Package* p = nullptr;
    const ty::Package* entry = nullptr;
    if (kind == kPredeclared) {
      entry = ty::PredeclaredPackage(key);
      if (entry == nullptr)
        in_->FailAt(at, "unknown predeclared package \"" + std::string(key) + "\"");
    } else if (kind == kDefined) {
      entry = p = make<ty::Package>();
    } else {
      in_->FailAt(at, "package entry kind " + std::to_string(kind));
    }
    // The entry is appended even when it failed, so the table index still matches the entry's
    // place in the section; the loop then stops at its next test.
    graph_.Packages.push_back(entry);
    fresh.packages.push_back(p);
  }
  for (uint64_t i = 0; i < ns && !in_->Failed(); ++i) {
    uint64_t at = in_->Offset();
    std::string_view key;
    uint64_t kind = kindOf("scope", &key);
    if (in_->Failed()) break;
    ty::Scope* s = nullptr;
    const ty::Scope* entry = nullptr;
    if (kind == kPredeclared) {
      entry = ty::PredeclaredScope(key);
      if (entry == nullptr)
        in_->FailAt(at, "unknown predeclared scope \"" + std::string(key) + "\"");
    } else if (kind == kDefined) {
      entry = s = make<ty::Scope>();
    } else {
      in_->FailAt(at, "scope entry kind " + std::to_string(kind));
    }
    graph_.Scopes.push_back(entry);
    fresh.scopes.push_back(s);
  }
  for (uint64_t i = 0; i < no && !in_->Failed(); ++i) {
    uint64_t at = in_->Offset();
    std::string_view key;
    uint64_t kind = kindOf("object", &key);
    if (in_->Failed()) break;
    ty::Object* obj = nullptr;
    const ty::Object* entry = nullptr;
    if (kind == kPredeclared) {
      entry = ty::PredeclaredObject(key);
      if (entry == nullptr)
        in_->FailAt(at, "unknown predeclared object \"" + std::string(key) + "\"");
    } else {
      entry = obj = newObject(kind, arena_);
      if (obj == nullptr) in_->FailAt(at, "unknown object kind " + std::to_string(kind));
    }
    graph_.Objects.push_back(entry);
    fresh.objects.push_back(obj);
  }
  for (uint64_t i = 0; i < nt && !in_->Failed(); ++i) {
    uint64_t at = in_->Offset();
    std::string_view key;
    uint64_t kind = kindOf("type", &key);
    if (in_->Failed()) break;
    ty::Type* t = nullptr;
    const ty::Type* entry = nullptr;
    if (kind == kPredeclared) {
      entry = ty::PredeclaredType(key);
      if (entry == nullptr)
        in_->FailAt(at, "unknown predeclared type \"" + std::string(key) + "\"");
    } else {
      entry = t = newType(kind, arena_);
      if (t == nullptr) in_->FailAt(at, "unknown type kind " + std::to_string(kind));
    }
    graph_.Types.push_back(entry);
    fresh.types.push_back(t);
  }
  return !in_->Failed();
}

// Unlike syntax positions, these are stored as absolute values; anything above INT_MAX fails.
token::Pos TypesDecoder::pos() {
  uint64_t at = in_->Offset();
  uint64_t p = in_->Uvarint();
  if (!in_->Failed() && p > INT_MAX) {
    in_->FailAt(at, "position " + std::to_string(p) + " out of range");
    return token::NoPos;
  }
  return static_cast<token::Pos>(p);
}

bool TypesDecoder::boolean() {
  uint64_t at = in_->Offset();
  uint8_t b = in_->Byte();
  if (b > 1) in_->FailAt(at, "bool byte " + std::to_string(b));
  return b == 1;
}

// References are 1-based, and 0 returns nullptr without failing: r=3 names table[2]. Since
// allocate appends all of a section's entries first, any entry read so far can be named, forward
// ones included.
template <typename T>
const T* TypesDecoder::ref(const std::vector<const T*>& table, const char* what) {
  uint64_t at = in_->Offset();
  uint64_t r = in_->Uvarint();
  if (in_->Failed() || r == 0) return nullptr;
  if (r > table.size()) {
    in_->FailAt(at, std::string(what) + " reference " + std::to_string(r - 1) + " out of range (" +
                        std::to_string(table.size()) + " " + what + "s)");
    return nullptr;
  }
  return table[r - 1];
}

const ty::Package* TypesDecoder::packageRef() { return ref(graph_.Packages, "package"); }
const ty::Scope* TypesDecoder::scopeRef() { return ref(graph_.Scopes, "scope"); }
const ty::Object* TypesDecoder::objectRef() { return ref(graph_.Objects, "object"); }
const ty::Type* TypesDecoder::typeRef() { return ref(graph_.Types, "type"); }

// An absent reference passes through as nullptr; a present one of the wrong kind fails with both
// kinds named and also yields nullptr. With T as Object, any kind is accepted.
template <typename T>
const T* TypesDecoder::objectRefOf(const char* what) {
  uint64_t at = in_->Offset();
  const ty::Object* obj = objectRef();
  if (obj == nullptr) return nullptr;
  if constexpr (std::is_same_v<T, ty::Object>) {
    return obj;
  } else {
    const T* typed = ty::As<T>(obj);
    if (typed == nullptr) {
      in_->FailAt(at,
                  std::string("a ") + objectKindName(obj->kind()) + " where " + what + " belongs");
    }
    return typed;
  }
}

template <typename T>
const T* TypesDecoder::typeRefOf(const char* what) {
  uint64_t at = in_->Offset();
  const ty::Type* t = typeRef();
  if (t == nullptr) return nullptr;
  const T* typed = ty::As<T>(t);
  if (typed == nullptr) {
    in_->FailAt(at, "a " + typeKindName(t->kind()) + " type where " + what + " belongs");
  }
  return typed;
}

// A missing tuple reads as the shared empty tuple, so a signature never holds a null tuple; a
// wrong kind fails the stream and also gets the empty tuple.
const ty::Tuple* TypesDecoder::tupleRef() {
  const ty::Tuple* t = typeRefOf<ty::Tuple>("a tuple");
  return t != nullptr ? t : emptyTuple_;
}

// Every element must be present: a zero reference fails as missing. The items are gathered in a
// local vector and passed to copy.
template <typename T>
std::span<const T* const> TypesDecoder::objectList(const char* what) {
  std::vector<const T*> items;
  for (uint64_t n = count(what), i = 0; i < n && !in_->Failed(); ++i) {
    uint64_t at = in_->Offset();
    const T* obj = objectRefOf<T>(what);
    if (obj == nullptr && !in_->Failed()) in_->FailAt(at, std::string(what) + " is missing");
    items.push_back(obj);
  }
  return copy(items);
}

ty::TypeList TypesDecoder::typeList(const char* what) {
  std::vector<const ty::Type*> items;
  for (uint64_t n = count(what), i = 0; i < n && !in_->Failed(); ++i) {
    uint64_t at = in_->Offset();
    const ty::Type* t = typeRef();
    if (t == nullptr && !in_->Failed()) in_->FailAt(at, std::string(what) + " is missing");
    items.push_back(t);
  }
  return copy(items);
}

ty::TypeParamList TypesDecoder::typeParamList(const char* what) {
  std::vector<const ty::TypeParam*> items;
  for (uint64_t n = count(what), i = 0; i < n && !in_->Failed(); ++i) {
    uint64_t at = in_->Offset();
    const ty::TypeParam* t = typeRefOf<ty::TypeParam>("a type parameter");
    if (t == nullptr && !in_->Failed()) in_->FailAt(at, std::string(what) + " is missing");
    items.push_back(t);
  }
  return copy(items);
}

// The fields are path, name, scope, imports and Go version, read in that order; a defined package
// must have a scope.
void TypesDecoder::fillPackage(ty::Package* p) {
  std::string_view path = str();
  std::string_view name = str();
  const ty::Scope* scope = scopeRef();
  std::vector<const ty::Package*> imports;
  for (uint64_t n = count("import"), i = 0; i < n && !in_->Failed(); ++i) {
    uint64_t at = in_->Offset();
    const ty::Package* imp = packageRef();
    if (imp == nullptr && !in_->Failed()) in_->FailAt(at, "an imported package is missing");
    imports.push_back(imp);
  }
  std::string_view goVersion = str();
  if (scope == nullptr && !in_->Failed())
    in_->Fail("package " + std::string(path) + " has no scope");
  p->Set(path, name, scope, goVersion);
  p->SetImports(copy(imports));
}

// Reads the parent, which may be absent, then the extent, the child scopes and the objects; both
// counts must fit 32 bits before the lists are set.
void TypesDecoder::fillScope(ty::Scope* s) {
  s->SetParent(scopeRef());
  token::Pos from = pos();
  token::Pos to = pos();
  s->SetExtent(from, to);
  std::vector<const ty::Scope*> children;
  for (uint64_t n = count("child scope"), i = 0; i < n && !in_->Failed(); ++i) {
    uint64_t at = in_->Offset();
    const ty::Scope* child = scopeRef();
    if (child == nullptr && !in_->Failed()) in_->FailAt(at, "a child scope is missing");
    children.push_back(child);
  }
  std::span<const ty::Object* const> objects = objectList<ty::Object>("a scope's object");
  if (children.size() > UINT32_MAX || objects.size() > UINT32_MAX) {
    in_->Fail("a scope with more than " + std::to_string(UINT32_MAX) + " children or objects");
    return;
  }
  s->SetChildren(copy(children));
  s->SetObjects(objects);
}

// Every object begins with name, package, position, type, parent scope and scope position;
// kind-specific fields follow.
void TypesDecoder::fillObject(ty::Object* obj) {
  std::string_view name = str();
  const ty::Package* pkg = packageRef();
  token::Pos at = pos();
  const ty::Type* type = typeRef();
  const ty::Scope* parent = scopeRef();
  token::Pos scopePos = pos();
  obj->SetCommon(name, pkg, at, type, parent, scopePos);
  switch (obj->kind()) {
    case ty::ObjectKind::Var: {
      uint64_t kindAt = in_->Offset();
      uint64_t kind = in_->Uvarint();
      bool embedded = boolean();
      const ty::Var* origin = objectRefOf<ty::Var>("a variable's origin");
      // The variable kind is read first but checked after the embedded flag and origin, with the
      // failure pointing back at the kind; valid kinds are 1 through 6.
      if (!in_->Failed() && (kind < 1 || kind > 6)) {
        in_->FailAt(kindAt, "variable kind " + std::to_string(kind));
      }
      static_cast<ty::Var*>(obj)->Set(static_cast<ty::VarKind>(kind), embedded, origin);
      break;
    }
    case ty::ObjectKind::Const:
      // Depth 0 marks a top-level constant, which allows one level of complex parts.
      static_cast<ty::Const*>(obj)->SetVal(constant(0));
      break;
    case ty::ObjectKind::Func: {
      const ty::Func* origin = objectRefOf<ty::Func>("a function's origin");
      const ty::Scope* scope = scopeRef();
      static_cast<ty::Func*>(obj)->Set(origin, scope);
      // A function's type must be a signature.
      if (!in_->Failed() && !ty::Is<ty::Signature>(type)) {
        in_->Fail("function " + std::string(name) + " has no signature");
      }
      break;
    }
    case ty::ObjectKind::PkgName:
      static_cast<ty::PkgName*>(obj)->SetImported(packageRef());
      break;
    default:
      break;
  }
}

void TypesDecoder::fillType(ty::Type* t) {
  switch (t->kind()) {
    case ty::TypeKind::Pointer:
      static_cast<ty::Pointer*>(t)->SetElem(typeRef());
      break;
    case ty::TypeKind::Slice:
      static_cast<ty::Slice*>(t)->SetElem(typeRef());
      break;
    case ty::TypeKind::Array: {
      // The array length is a signed varint that comes before the element type.
      int64_t len = in_->Svarint();
      static_cast<ty::Array*>(t)->Set(len, typeRef());
      break;
    }
    case ty::TypeKind::Map: {
      // The key is read in its own statement so it comes before the element: C++ leaves the order
      // in which call arguments are evaluated unspecified.
      const ty::Type* key = typeRef();
      static_cast<ty::Map*>(t)->Set(key, typeRef());
      break;
    }
    case ty::TypeKind::Chan: {
      uint64_t at = in_->Offset();
      uint64_t dir = in_->Uvarint();
      // Only directions up to RecvOnly are accepted; the element type follows the direction.
      if (!in_->Failed() && dir > ty::RecvOnly) {
        in_->FailAt(at, "channel direction " + std::to_string(dir));
      }
      static_cast<ty::Chan*>(t)->Set(static_cast<ty::ChanDir>(dir), typeRef());
      break;
    }
    case ty::TypeKind::Struct: {
      std::vector<const ty::Var*> fields;
      std::vector<std::string_view> tags;
      // Each field is a variable reference followed at once by its tag, so fields and tags stay
      // paired by index.
      for (uint64_t n = count("field"), i = 0; i < n && !in_->Failed(); ++i) {
        uint64_t at = in_->Offset();
        const ty::Var* field = objectRefOf<ty::Var>("a field");
        if (field == nullptr && !in_->Failed()) in_->FailAt(at, "a field is missing");
        fields.push_back(field);
        tags.push_back(str());
      }
      static_cast<ty::Struct*>(t)->SetFields(copy(fields), copy(tags));
      break;
    }
    case ty::TypeKind::Tuple:
      static_cast<ty::Tuple*>(t)->SetVariables(objectList<ty::Var>("a tuple variable"));
      break;
    case ty::TypeKind::Signature: {
      auto* sig = static_cast<ty::Signature*>(t);
      sig->SetRecv(objectRefOf<ty::Var>("a receiver"));
      uint64_t at = in_->Offset();
      ty::TypeParamList recvTypeParams = typeParamList("receiver type parameter");
      // The receiver type parameters must fit Signature's fixed limit; on failure the rest of the
      // signature is left unread.
      if (recvTypeParams.size() > ty::Signature::kMaxRecvTypeParams) {
        in_->FailAt(at, std::to_string(recvTypeParams.size()) +
                            " receiver type parameters, more than a signature holds");
        break;
      }
      ty::TypeParamList typeParams = typeParamList("type parameter");
      sig->SetTypeParams(recvTypeParams, typeParams);
      // Params and results are read in separate statements so that both come before the variadic
      // flag.
      const ty::Tuple* params = tupleRef();
      const ty::Tuple* results = tupleRef();
      sig->SetParams(params, results, boolean());
      break;
    }
    case ty::TypeKind::Interface:
      fillInterface(static_cast<ty::Interface*>(t));
      break;
    case ty::TypeKind::Named: {
      auto* named = static_cast<ty::Named*>(t);
      // Reads the type name, origin, type arguments, type parameters and underlying type, then the
      // methods; the type name and underlying type are required.
      uint64_t at = in_->Offset();
      const ty::TypeName* obj = objectRefOf<ty::TypeName>("a type name");
      const ty::Named* origin = typeRefOf<ty::Named>("a named type's origin");
      ty::TypeList typeArgs = typeList("type argument");
      ty::TypeParamList typeParams = typeParamList("type parameter");
      const ty::Type* underlying = typeRef();
      if (!in_->Failed() && (obj == nullptr || underlying == nullptr)) {
        in_->FailAt(at, "a named type without a type name or an underlying type");
      }
      named->Set(obj, origin, typeArgs, typeParams, underlying);
      named->SetMethods(objectList<ty::Func>("a method"));
      break;
    }
    case ty::TypeKind::TypeParam: {
      uint64_t at = in_->Offset();
      const ty::TypeName* obj = objectRefOf<ty::TypeName>("a type name");
      uint64_t index = in_->Uvarint();
      const ty::Type* constraint = typeRef();
      // The index must fit an int, and a type name is required.
      if (!in_->Failed() && (obj == nullptr || index > INT_MAX)) {
        in_->FailAt(at,
                    "a type parameter without a type name or with index " + std::to_string(index));
      }
      static_cast<ty::TypeParam*>(t)->Set(obj, static_cast<int>(index), constraint);
      break;
    }
    case ty::TypeKind::Union: {
      std::vector<ty::Term> terms;
      for (uint64_t n = count("union term"), i = 0; i < n && !in_->Failed(); ++i) {
        // Each term is its tilde flag followed by its type.
        bool tilde = boolean();
        uint64_t at = in_->Offset();
        const ty::Type* type = typeRef();
        if (type == nullptr && !in_->Failed()) in_->FailAt(at, "a union term is missing");
        terms.push_back({tilde, type});
      }
      static_cast<ty::Union*>(t)->SetTerms(copy(terms));
      break;
    }
    case ty::TypeKind::Alias: {
      uint64_t at = in_->Offset();
      const ty::TypeName* obj = objectRefOf<ty::TypeName>("a type name");
      const ty::Alias* origin = typeRefOf<ty::Alias>("an alias's origin");
      // Alias reads its type parameters before its type arguments, the reverse of Named.
      ty::TypeParamList typeParams = typeParamList("type parameter");
      ty::TypeList typeArgs = typeList("type argument");
      const ty::Type* rhs = typeRef();
      if (!in_->Failed() && (obj == nullptr || rhs == nullptr)) {
        in_->FailAt(at, "an alias without a type name or an aliased type");
      }
      static_cast<ty::Alias*>(t)->Set(obj, origin, typeParams, typeArgs, rhs);
      break;
    }
    case ty::TypeKind::Basic:
      break;  // never made here: basic types are predeclared
  }
}

void TypesDecoder::fillInterface(ty::Interface* iface) {
  // The stream holds the explicit methods, the embedded types, a second method list, then the
  // implicit flag.
  auto explicitMethods = objectList<ty::Func>("an interface method");
  ty::TypeList embeddeds = typeList("embedded type");
  auto methods = objectList<ty::Func>("an interface method");
  bool implicit = boolean();
  iface->SetElements(explicitMethods, embeddeds, methods, implicit);
}

ty::constant::Integer TypesDecoder::integer() {
  ty::constant::Integer i;
  uint64_t at = in_->Offset();
  uint64_t form = in_->Uvarint();
  if (in_->Failed()) return i;
  // Form 0 is a signed varint; form 1 is a sign flag and a magnitude of counted bytes, which must
  // be non-empty with a nonzero first byte.
  if (form == 0) {
    i.Small = in_->Svarint();
    return i;
  }
  if (form != 1) {
    in_->FailAt(at, "integer form " + std::to_string(form));
    return i;
  }
  i.Negative = boolean();
  uint64_t n = count("integer byte");
  std::string_view mag = in_->Bytes(n, arena_);
  if (in_->Failed()) return i;
  if (mag.empty() || mag[0] == 0) {
    in_->FailAt(at, "a large integer with leading zero bytes");
    return i;
  }
  i.Magnitude = mag;
  return i;
}

const ty::constant::Value* TypesDecoder::constant(int depth) {
  namespace c = ty::constant;
  uint64_t at = in_->Offset();
  uint64_t tag = in_->Uvarint();
  // Tag 0 is an absent value and returns nullptr without failing; any other tag is a
  // constant::Kind plus one.
  if (in_->Failed() || tag == 0) return nullptr;
  switch (static_cast<c::Kind>(tag - 1)) {
    case c::Kind::Unknown:
      return constants_.Unknown();
    case c::Kind::Bool:
      return constants_.Bool(boolean());
    case c::Kind::String: {
      // Read aside: the pool keeps one copy of each text, however many
      // bodies name it.
      uint64_t n = count("string byte");
      in_->String(n, stringScratch_);
      return in_->Failed() ? nullptr : constants_.String(stringScratch_);
    }
    case c::Kind::Int: {
      c::Integer i = integer();
      return in_->Failed() ? nullptr : constants_.Int(i);
    }
    case c::Kind::Float: {
      uint64_t form = in_->Uvarint();
      c::Integer a = integer();
      // Form 0 is an exact fraction a/b with a positive denominator; canonicalize reduces it, so
      // 6/4 becomes 3/2.
      if (form == 0) {
        c::Integer b = integer();
        if (in_->Failed()) return nullptr;
        mpz_class num = a.ToMpz(), den = b.ToMpz();
        if (den <= 0) {
          in_->FailAt(at, "a float constant with denominator " + den.get_str());
          return nullptr;
        }
        mpq_class q(num, den);
        q.canonicalize();
        return c::Value::MakeFloat(c::Integer::FromMpz(q.get_num(), arena_),
                                   c::Integer::FromMpz(q.get_den(), arena_), arena_);
      }
      // Any other form is the mantissa a scaled by 2 to the power exp, and the form is checked
      // only once exp has been read: mantissa 3 with exp -2 gives 3/4, with exp 3 gives 24/1.
      int64_t exp = in_->Svarint();
      if (in_->Failed()) return nullptr;
      if (form != 1 || exp > kMaxBinaryExponent || exp < -kMaxBinaryExponent) {
        in_->FailAt(at, "a float constant of form " + std::to_string(form) + " with exponent " +
                            std::to_string(exp));
        return nullptr;
      }
      mpz_class mant = a.ToMpz();
      mpz_class pow = 1;
      mpz_mul_2exp(pow.get_mpz_t(), pow.get_mpz_t(),
                   static_cast<mp_bitcnt_t>(exp < 0 ? -exp : exp));
      mpq_class q = exp < 0 ? mpq_class(mant, pow) : mpq_class(mant * pow, 1);
      q.canonicalize();
      return c::Value::MakeFloat(c::Integer::FromMpz(q.get_num(), arena_),
                                 c::Integer::FromMpz(q.get_den(), arena_), arena_);
    }
    case c::Kind::Complex: {
      // With kMaxConstantDepth at 2, only a depth-0 constant may be complex, so its parts, read at
      // depth 1, cannot be complex themselves.
      if (depth >= kMaxConstantDepth - 1) {
        in_->FailAt(at, "a complex constant inside a complex constant");
        return nullptr;
      }
      const c::Value* re = constant(depth + 1);
      const c::Value* im = constant(depth + 1);
      if (in_->Failed()) return nullptr;
      // Both parts must be present and each must be an Int or a Float.
      auto numeric = [](const c::Value* v) {
        return v != nullptr && (v->kind() == c::Kind::Int || v->kind() == c::Kind::Float);
      };
      if (!numeric(re) || !numeric(im)) {
        in_->FailAt(at, "a complex constant with a part that is not a number");
        return nullptr;
      }
      return c::Value::MakeComplex(re, im, arena_);
    }
  }
  // Tags past the last kind handled above fail here.
  in_->FailAt(at, "constant kind " + std::to_string(tag - 1));
  return nullptr;
}

}  // namespace quarlo::gomodel::snapshot
