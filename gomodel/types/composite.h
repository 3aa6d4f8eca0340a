// The type literals without methods or parameters: pointers, slices,
// arrays, maps, channels, structs and tuples.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "gomodel/types/type.h"

namespace quarlo::gomodel::types {

class Var;

// Pointer is *Elem (types.Pointer).
class Pointer final : public Type {
 public:
  static constexpr TypeKind kKind = TypeKind::Pointer;
  Pointer() : Type(kKind) {}

  const Type* Elem() const { return elem_; }
  void SetElem(const Type* elem) { elem_ = elem; }

 private:
  const Type* elem_ = nullptr;
};

// Slice is []Elem (types.Slice).
class Slice final : public Type {
 public:
  static constexpr TypeKind kKind = TypeKind::Slice;
  Slice() : Type(kKind) {}

  const Type* Elem() const { return elem_; }
  void SetElem(const Type* elem) { elem_ = elem; }

 private:
  const Type* elem_ = nullptr;
};

// Array is [Len]Elem (types.Array). Len is negative when unknown (an
// invalid length or an [...] array in erroneous code).
class Array final : public Type {
 public:
  static constexpr TypeKind kKind = TypeKind::Array;
  Array() : Type(kKind) {}

  int64_t Len() const { return len_; }
  const Type* Elem() const { return elem_; }
  void Set(int64_t len, const Type* elem) {
    len_ = len;
    elem_ = elem;
  }

 private:
  int64_t len_ = 0;
  const Type* elem_ = nullptr;
};

// Map is map[Key]Elem (types.Map).
class Map final : public Type {
 public:
  static constexpr TypeKind kKind = TypeKind::Map;
  Map() : Type(kKind) {}

  const Type* Key() const { return key_; }
  const Type* Elem() const { return elem_; }
  void Set(const Type* key, const Type* elem) {
    key_ = key;
    elem_ = elem;
  }

 private:
  const Type* key_ = nullptr;
  const Type* elem_ = nullptr;
};

// ChanDir is the direction of a channel type (types.ChanDir).
enum ChanDir : uint8_t {
  SendRecv,
  SendOnly,
  RecvOnly,
};

// Chan is chan Elem, chan<- Elem or <-chan Elem (types.Chan).
class Chan final : public Type {
 public:
  static constexpr TypeKind kKind = TypeKind::Chan;
  Chan() : Type(kKind) {}

  ChanDir Dir() const { return dir_; }
  const Type* Elem() const { return elem_; }
  void Set(ChanDir dir, const Type* elem) {
    dir_ = dir;
    elem_ = elem;
  }

 private:
  ChanDir dir_ = SendRecv;
  const Type* elem_ = nullptr;
};

// Struct is a struct type (types.Struct): its fields in order, each a Var
// of kind FieldVar, with their tags ("" where there is none).
class Struct final : public Type {
 public:
  static constexpr TypeKind kKind = TypeKind::Struct;
  Struct() : Type(kKind) {}

  int NumFields() const { return static_cast<int>(fields_.size()); }
  const Var* Field(int i) const { return fields_[i]; }
  std::string_view Tag(int i) const { return tags_[i]; }
  std::span<const Var* const> Fields() const { return fields_; }

  // SetFields takes lists of equal length that outlive the struct.
  void SetFields(std::span<const Var* const> fields, std::span<const std::string_view> tags) {
    fields_ = fields;
    tags_ = tags;
  }

 private:
  std::span<const Var* const> fields_;
  std::span<const std::string_view> tags_;
};

// Tuple is an ordered list of variables, the parameters or results of a
// signature or the type of a multi-valued expression (types.Tuple).
class Tuple final : public Type {
 public:
  static constexpr TypeKind kKind = TypeKind::Tuple;
  Tuple() : Type(kKind) {}

  int Len() const { return static_cast<int>(vars_.size()); }
  const Var* At(int i) const { return vars_[i]; }
  std::span<const Var* const> Variables() const { return vars_; }
  void SetVariables(std::span<const Var* const> vars) { vars_ = vars; }

 private:
  std::span<const Var* const> vars_;
};

}  // namespace quarlo::gomodel::types
