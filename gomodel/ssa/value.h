// The two faces of the SSA graph, as go/ssa has them: values, which
// instructions use as operands, and instructions, which live in basic
// blocks. Most instructions are values too (they define a register).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "gomodel/arena/arena.h"
#include "gomodel/ssa/indexed_list.h"
#include "gomodel/token/position.h"

namespace quarlo::gomodel::types {
class Type;
class Object;
}  // namespace quarlo::gomodel::types

namespace quarlo::gomodel::ssa {

struct BasicBlock;
struct Function;
struct Instruction;

// Kind says which struct of this package a Value or an Instruction is. The
// instruction kinds are numbered as the snapshot numbers them.
enum class Kind : uint8_t {
  Invalid = 0,
  // Instructions that define a value.
  Alloc,
  Phi,
  Call,
  BinOp,
  UnOp,
  ChangeType,
  Convert,
  MultiConvert,
  ChangeInterface,
  SliceToArrayPointer,
  MakeInterface,
  MakeClosure,
  MakeMap,
  MakeChan,
  MakeSlice,
  Slice,
  FieldAddr,
  Field,
  IndexAddr,
  Index,
  Lookup,
  Select,
  Range,
  Next,
  TypeAssert,
  Extract,
  // Instructions executed for their effect.
  Jump,
  If,
  Return,
  RunDefers,
  Panic,
  Go,
  Defer,
  Send,
  Store,
  MapUpdate,
  DebugRef,
  // Values that are not instructions.
  Function,
  Global,
  Builtin,
  Const,
  Parameter,
  FreeVar,
};

// kLastInstructionKind is the highest kind that the snapshot may name.
inline constexpr Kind kLastInstructionKind = Kind::DebugRef;

// KindName is the name of the go/ssa type of a kind ("Alloc", "Function").
std::string_view KindName(Kind kind);

// IsRegisterKind reports whether kind is an instruction that defines a value.
inline bool IsRegisterKind(Kind kind) { return kind >= Kind::Alloc && kind <= Kind::Extract; }
// IsInstructionKind reports whether kind is an instruction.
inline bool IsInstructionKind(Kind kind) {
  return kind >= Kind::Alloc && kind <= kLastInstructionKind;
}

// ReferrerList is the list of instructions that use a value, by their
// indices in the body's table of the instructions that run.
using ReferrerList = IndexedList<Instruction>;

// Value is an SSA value that instructions may use as an operand
// (ssa.Value). Use As<T> to go from a Value to its struct.
struct Value {
  Kind kind() const { return kind_; }

  // Name is how the value appears as an operand: the register name ("t3")
  // of an instruction, the source name of a parameter, free variable,
  // function, global or builtin, and for a constant its value.
  std::string Name() const;
  // Type is the value's type; nullptr when the snapshot had no type graph.
  const types::Type* Type() const { return type_; }
  // Parent is the function that the value belongs to; nullptr for named
  // functions, globals, builtins and constants.
  const ssa::Function* Parent() const;
  // CodeReferrers lists the instructions that use the value, as go/ssa's
  // Referrers records them (duplicates for repeated operands) but without
  // the debug references, which a Listing adds. It is empty for the values
  // that go/ssa tracks none for: named functions, globals, builtins and
  // constants.
  ReferrerList CodeReferrers() const;
  // Pos is the position of the source construct that gave rise to the
  // value, or NoPos.
  token::Pos Pos() const;
  // AsInstruction is the value as an instruction, or nullptr for a value
  // that is not one.
  const ssa::Instruction* AsInstruction() const;

  // Set by the snapshot reader.
  const types::Type* type_ = nullptr;

 protected:
  Value() = default;

 private:
  template <typename T>
  friend T* New(arena::Arena& arena);

  Kind kind_ = Kind::Invalid;

 public:
  // index_ is the value's number among those of its kind in the function
  // that holds its referrers: the register number of an instruction, the
  // index in Params, FreeVars or the enclosing function's AnonFuncs. The
  // referrers themselves are in that function's tables, so that a value
  // takes 16 bytes, not 24: a large module has a million of them. Set by
  // the snapshot reader.
  uint32_t index_ = 0;
};

// Instruction is an SSA instruction (ssa.Instruction). Use As<T> to go from
// an Instruction to its struct.
struct Instruction {
  Kind kind() const { return kind_; }

  // Block is the basic block that holds the instruction.
  const BasicBlock* Block() const { return block_; }
  // Parent is the function that holds the instruction.
  const ssa::Function* Parent() const;
  // Pos is the position of the token most closely associated with the
  // instruction (see go/ssa's documentation of each kind), or NoPos.
  token::Pos Pos() const { return pos_; }
  // Operands appends the instruction's operands to out, in go/ssa's order;
  // absent optional operands appear as nullptr.
  void Operands(std::vector<const ssa::Value*>& out) const;
  // AsValue is the value that the instruction defines, or nullptr.
  const ssa::Value* AsValue() const;

  // Set by the snapshot reader.
  const BasicBlock* block_ = nullptr;
  token::Pos pos_ = token::NoPos;

 protected:
  Instruction() = default;

 private:
  template <typename T>
  friend T* New(arena::Arena& arena);

  Kind kind_ = Kind::Invalid;
};

// Register is the part common to the instructions that define a value:
// 32 bytes. The instructions declare their small fields (flags, operators,
// indices) first, so that the compiler places them in the padding at the
// end of Instruction instead of after their pointers.
struct Register : Value, Instruction {
  // kind, Parent and Pos are the same on both faces.
  Kind kind() const { return Instruction::kind(); }
  const ssa::Function* Parent() const { return Instruction::Parent(); }
  token::Pos Pos() const { return Instruction::Pos(); }

  // Num is the register number: the value's name is "t" and the number.
  // Numbers count the value-defining instructions of the function in block
  // order, as go/ssa assigns them.
  int Num() const { return static_cast<int>(index_); }
};

// New makes a zeroed T in arena, with its kind set.
template <typename T>
T* New(arena::Arena& arena) {
  T* node = arena.New<T>();
  if constexpr (std::is_base_of_v<Value, T>) static_cast<Value*>(node)->kind_ = T::kKind;
  if constexpr (std::is_base_of_v<Instruction, T>)
    static_cast<Instruction*>(node)->kind_ = T::kKind;
  return node;
}

// As returns v as a T, or nullptr when v is nullptr or of another kind.
template <typename T>
const T* As(const Value* v) {
  return v != nullptr && v->kind() == T::kKind ? static_cast<const T*>(v) : nullptr;
}

// As returns instr as a T, or nullptr when instr is nullptr or of another
// kind.
template <typename T>
const T* As(const Instruction* instr) {
  return instr != nullptr && instr->kind() == T::kKind ? static_cast<const T*>(instr) : nullptr;
}

}  // namespace quarlo::gomodel::ssa
