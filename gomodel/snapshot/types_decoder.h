// Reading the type graph and type information sections of a snapshot into
// the C++ model of go/types.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gomodel/arena/arena.h"
#include "gomodel/packages/packages.h"
#include "gomodel/snapshot/constant_pool.h"
#include "gomodel/snapshot/input.h"
#include "gomodel/snapshot/strings.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/constant/value.h"
#include "gomodel/types/graph.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/object.h"

namespace quarlo::gomodel::snapshot {

// TypesDecoder reads the type sections of one snapshot. A graph section is
// read in two steps: every new entry is made first, from the kinds listed at
// the section's start, and then filled in, so that entries may refer to each
// other in cycles. The graph is then checked for what would make the type
// operations loop (a Named whose underlying type is declared, an alias chain
// that never ends, a type literal that contains itself) and the type sets of
// the new interfaces are computed.
class TypesDecoder {
 public:
  // kMaxEntries bounds the graph of one stream.
  static constexpr uint64_t kMaxEntries = uint64_t{1} << 26;

  TypesDecoder(Input& in, StringTable& strings, arena::Arena& arena, types::TypeGraph& graph)
      : in_(&in), strings_(strings), arena_(arena), graph_(graph) {}

  void ReadGraph();
  // ReadConstant reads one constant value as the type information writes
  // values (nullptr for none), for the other sections that hold constants.
  const types::constant::Value* ReadConstant() { return constant(0); }
  // SetInput makes the decoder read from in from now on: the body of a
  // function is read again from its own bytes after the stream is gone.
  void SetInput(Input* in) { in_ = in; }
  // ReadInfo reads the type information of one of packages (those read so
  // far) and links the package to it.
  void ReadInfo(const std::vector<std::unique_ptr<packages::Package>>& packages);

 private:
  struct newEntries {
    std::vector<types::Package*> packages;
    std::vector<types::Scope*> scopes;
    std::vector<types::Object*> objects;
    std::vector<types::Type*> types;
  };

  uint64_t count(const char* what);
  uint64_t entryCount(const char* what);
  bool allocate(newEntries& fresh);
  void fillPackage(types::Package* p);
  void fillScope(types::Scope* s);
  void fillObject(types::Object* obj);
  void fillType(types::Type* t);
  void fillInterface(types::Interface* iface);
  bool check(const newEntries& fresh);
  void computeTypeSets(const newEntries& fresh);

  // References: uv 0 for none, else 1 + an index into the graph so far.
  template <typename T>
  const T* ref(const std::vector<const T*>& table, const char* what);
  const types::Package* packageRef();
  const types::Scope* scopeRef();
  const types::Object* objectRef();
  const types::Type* typeRef();
  template <typename T>
  const T* objectRefOf(const char* what);
  template <typename T>
  const T* typeRefOf(const char* what);
  const types::Tuple* tupleRef();

  template <typename T>
  std::span<const T* const> objectList(const char* what);
  types::TypeList typeList(const char* what);
  types::TypeParamList typeParamList(const char* what);

  token::Pos pos();
  bool boolean();
  std::string_view str() { return strings_.Read(*in_); }
  const types::constant::Value* constant(int depth);
  types::constant::Integer integer();

  template <typename T>
  T* make() {
    return arena_.New<T>();
  }
  template <typename T>
  std::span<const T> copy(const std::vector<T>& items) {
    if (items.empty()) return {};
    T* data = arena_.NewArray<T>(items.size());
    std::copy(items.begin(), items.end(), data);
    return {data, items.size()};
  }

  Input* in_;
  std::string stringScratch_;
  StringTable& strings_;
  arena::Arena& arena_;
  types::TypeGraph& graph_;
  ConstantPool constants_{arena_};
  const types::Tuple* emptyTuple_ = nullptr;
};

}  // namespace quarlo::gomodel::snapshot
