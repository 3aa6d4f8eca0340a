// The type, mode and constant value of an expression (types.TypeAndValue).
#pragma once

#include <cstdint>

namespace quarlo::gomodel::types {

class Type;
namespace constant {
class Value;
}  // namespace constant

// TypeAndValue is the type, mode and constant value of an expression
// (types.TypeAndValue). The mode is kept as the answers of go/types'
// predicates.
class TypeAndValue {
 public:
  // The bits of Mode.
  enum : uint8_t {
    kVoid = 1 << 0,
    kType = 1 << 1,
    kBuiltin = 1 << 2,
    kValue = 1 << 3,
    kNil = 1 << 4,
    kAddressable = 1 << 5,
    kAssignable = 1 << 6,
    kHasOk = 1 << 7,
  };

  TypeAndValue() = default;
  TypeAndValue(uint8_t mode, const types::Type* type, const constant::Value* value)
      : mode_(mode), type_(type), value_(value) {}

  const types::Type* Type() const { return type_; }
  // Value is the constant value of a constant expression, else nullptr.
  const constant::Value* Value() const { return value_; }
  uint8_t Mode() const { return mode_; }

  // IsVoid: a call of a function without results.
  bool IsVoid() const { return (mode_ & kVoid) != 0; }
  // IsType: the expression denotes a type.
  bool IsType() const { return (mode_ & kType) != 0; }
  // IsBuiltin: a built-in function (only as the function of a call).
  bool IsBuiltin() const { return (mode_ & kBuiltin) != 0; }
  // IsValue: the expression is a value (constants included).
  bool IsValue() const { return (mode_ & kValue) != 0; }
  // IsNil: the predeclared nil (or an untyped nil value).
  bool IsNil() const { return (mode_ & kNil) != 0; }
  // Addressable: the expression may be the operand of &.
  bool Addressable() const { return (mode_ & kAddressable) != 0; }
  // Assignable: the expression may be assigned to (addressable or a map
  // index expression).
  bool Assignable() const { return (mode_ & kAssignable) != 0; }
  // HasOk: the expression may be used on the right of a comma-ok assignment.
  bool HasOk() const { return (mode_ & kHasOk) != 0; }

 private:
  uint8_t mode_ = 0;
  const types::Type* type_ = nullptr;
  const constant::Value* value_ = nullptr;
};

}  // namespace quarlo::gomodel::types
