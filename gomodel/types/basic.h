// The predeclared basic types (types.Basic).
#pragma once

#include <cstdint>
#include <string_view>

#include "gomodel/types/type.h"

namespace quarlo::gomodel::types {

// BasicKind tells the basic types apart (types.BasicKind).
enum BasicKind : uint8_t {
  Invalid,
  Bool,
  Int,
  Int8,
  Int16,
  Int32,
  Int64,
  Uint,
  Uint8,
  Uint16,
  Uint32,
  Uint64,
  Uintptr,
  Float32,
  Float64,
  Complex64,
  Complex128,
  String,
  UnsafePointer,
  UntypedBool,
  UntypedInt,
  UntypedRune,
  UntypedFloat,
  UntypedComplex,
  UntypedString,
  UntypedNil,
  Byte = Uint8,
  Rune = Int32,
};

// BasicInfo holds the property bits of a basic type (types.BasicInfo).
struct BasicInfo {
  enum : uint8_t {
    IsBoolean = 1 << 0,
    IsInteger = 1 << 1,
    IsUnsigned = 1 << 2,
    IsFloat = 1 << 3,
    IsComplex = 1 << 4,
    IsString = 1 << 5,
    IsUntyped = 1 << 6,
    IsOrdered = IsInteger | IsFloat | IsString,
    IsNumeric = IsInteger | IsFloat | IsComplex,
    IsConstType = IsBoolean | IsNumeric | IsString,
  };
};

// Basic is a basic type. Every Basic is predeclared (see universe.h); byte
// and rune are Basics of their own with the kinds of uint8 and int32.
class Basic final : public Type {
 public:
  static constexpr TypeKind kKind = TypeKind::Basic;

  Basic(BasicKind kind, uint8_t info, std::string_view name)
      : Type(kKind), kind_(kind), info_(info), name_(name) {}

  BasicKind Kind() const { return kind_; }
  // Info is a set of BasicInfo bits.
  uint8_t Info() const { return info_; }
  std::string_view Name() const { return name_; }

 private:
  BasicKind kind_;
  uint8_t info_;
  std::string_view name_;
};

}  // namespace quarlo::gomodel::types
