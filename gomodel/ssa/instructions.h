// The SSA instructions (go/ssa's instruction types), with go/ssa's field
// names. Operands are values of the same function, or functions, globals,
// builtins and constants; an optional operand that is absent is nullptr.
#pragma once

#include <span>
#include <string_view>

#include "gomodel/ssa/value.h"
#include "gomodel/token/token.h"

namespace quarlo::gomodel::ast {
struct Expr;
class Node;
}  // namespace quarlo::gomodel::ast

namespace quarlo::gomodel::ssa {

// ValueList is a list of operands.
using ValueList = std::span<const Value* const>;

// Alloc reserves space for a variable and yields its address: a local of
// the frame (Heap false, listed in Function.Locals()) or a new heap variable.
struct Alloc : Register {
  static constexpr Kind kKind = Kind::Alloc;
  bool Heap = false;
  std::string_view Comment;
};

// Phi is an SSA φ-node: Edges[i] is the value for Block()->Preds[i].
struct Phi : Register {
  static constexpr Kind kKind = Kind::Phi;
  std::string_view Comment;
  ValueList Edges;
};

// CallCommon is the common part of Call, Go and Defer: a call of Value
// ("call" mode), or of Method on the interface value Value ("invoke" mode).
struct CallCommon {
  // Value is the function value called, or the receiver in invoke mode.
  const ssa::Value* Value = nullptr;
  // Method is the interface method in invoke mode, else nullptr.
  const types::Object* Method = nullptr;
  // Args are the arguments; for a static method call Args[0] is the
  // receiver. The last argument of a variadic call is a slice.
  ValueList Args;

  bool IsInvoke() const { return invoke_; }
  // Pos is the position of the call's left parenthesis, if explicit.
  token::Pos Pos() const { return pos_; }
  // StaticCallee is the function called in a static call (of a Function or
  // an immediately applied closure), else nullptr.
  const ssa::Function* StaticCallee() const;

  bool invoke_ = false;
  token::Pos pos_ = token::NoPos;
};

// Call calls a function or method and yields its result (a tuple when there
// are several).
struct Call : Register {
  static constexpr Kind kKind = Kind::Call;
  CallCommon Call;
};

// BinOp yields X Op Y.
struct BinOp : Register {
  static constexpr Kind kKind = Kind::BinOp;
  token::Token Op = token::Token::ILLEGAL;
  const Value* X = nullptr;
  const Value* Y = nullptr;
};

// UnOp yields Op X: ARROW receives, MUL loads, XOR complements, SUB negates,
// NOT negates logically. A CommaOk receive yields (value, ok).
struct UnOp : Register {
  static constexpr Kind kKind = Kind::UnOp;
  token::Token Op = token::Token::ILLEGAL;
  bool CommaOk = false;
  const Value* X = nullptr;
};

// ChangeType applies a value-preserving type change to X.
struct ChangeType : Register {
  static constexpr Kind kKind = Kind::ChangeType;
  const Value* X = nullptr;
};

// Convert converts X between basic types (or to and from them).
struct Convert : Register {
  static constexpr Kind kKind = Kind::Convert;
  const Value* X = nullptr;
};

// MultiConvert converts X where one of the types is a type parameter.
struct MultiConvert : Register {
  static constexpr Kind kKind = Kind::MultiConvert;
  const Value* X = nullptr;
};

// ChangeInterface converts X from one interface type to another.
struct ChangeInterface : Register {
  static constexpr Kind kKind = Kind::ChangeInterface;
  const Value* X = nullptr;
};

// SliceToArrayPointer converts the slice X to an array pointer.
struct SliceToArrayPointer : Register {
  static constexpr Kind kKind = Kind::SliceToArrayPointer;
  const Value* X = nullptr;
};

// MakeInterface makes an interface value from the concrete value X.
struct MakeInterface : Register {
  static constexpr Kind kKind = Kind::MakeInterface;
  const Value* X = nullptr;
};

// MakeClosure makes a closure of the function Fn with Bindings for its free
// variables.
struct MakeClosure : Register {
  static constexpr Kind kKind = Kind::MakeClosure;
  const Value* Fn = nullptr;
  ValueList Bindings;
};

// MakeMap makes a map; Reserve is the space hint or nullptr.
struct MakeMap : Register {
  static constexpr Kind kKind = Kind::MakeMap;
  const Value* Reserve = nullptr;
};

// MakeChan makes a channel with a buffer of Size.
struct MakeChan : Register {
  static constexpr Kind kKind = Kind::MakeChan;
  const Value* Size = nullptr;
};

// MakeSlice makes a slice of length Len and capacity Cap.
struct MakeSlice : Register {
  static constexpr Kind kKind = Kind::MakeSlice;
  const Value* Len = nullptr;
  const Value* Cap = nullptr;
};

// Slice yields X[Low:High:Max]; absent bounds are nullptr.
struct Slice : Register {
  static constexpr Kind kKind = Kind::Slice;
  const Value* X = nullptr;
  const Value* Low = nullptr;
  const Value* High = nullptr;
  const Value* Max = nullptr;
};

// FieldAddr yields the address of field number Field of the struct that
// the pointer X points to.
struct FieldAddr : Register {
  static constexpr Kind kKind = Kind::FieldAddr;
  int Field = 0;
  const Value* X = nullptr;
};

// Field yields field number Field of the struct X.
struct Field : Register {
  static constexpr Kind kKind = Kind::Field;
  int Field = 0;
  const Value* X = nullptr;
};

// IndexAddr yields the address of element Index of the array pointer or
// slice X.
struct IndexAddr : Register {
  static constexpr Kind kKind = Kind::IndexAddr;
  const Value* X = nullptr;
  const Value* Index = nullptr;
};

// Index yields element Index of the array or string X.
struct Index : Register {
  static constexpr Kind kKind = Kind::Index;
  const Value* X = nullptr;
  const Value* Index = nullptr;
};

// Lookup yields the element of the map X at the key Index, with a presence
// flag when CommaOk.
struct Lookup : Register {
  static constexpr Kind kKind = Kind::Lookup;
  bool CommaOk = false;
  const Value* X = nullptr;
  const Value* Index = nullptr;
};

// SelectState is one case of a Select: a send of Send on Chan, or a
// receive from Chan.
struct SelectState {
  int Dir = 0;  // types.SendOnly (1) or types.RecvOnly (2)
  const Value* Chan = nullptr;
  const Value* Send = nullptr;  // nullptr for a receive
  token::Pos Pos = token::NoPos;
  const ast::Node* DebugNode = nullptr;  // the SendStmt or receive UnaryExpr
};

// Select waits for one of its States (Blocking) or tries them all once, and
// yields (index, recvOk, the received values...).
struct Select : Register {
  static constexpr Kind kKind = Kind::Select;
  bool Blocking = false;
  std::span<const SelectState> States;
};

// Range yields an iterator over the string or map X.
struct Range : Register {
  static constexpr Kind kKind = Kind::Range;
  const Value* X = nullptr;
};

// Next advances the iterator Iter and yields (ok, key, value).
struct Next : Register {
  static constexpr Kind kKind = Kind::Next;
  bool IsString = false;
  const Value* Iter = nullptr;
};

// TypeAssert tests whether the interface X holds AssertedType, with a
// success flag when CommaOk (else it panics on failure).
struct TypeAssert : Register {
  static constexpr Kind kKind = Kind::TypeAssert;
  bool CommaOk = false;
  const Value* X = nullptr;
  const types::Type* AssertedType = nullptr;
};

// Extract yields component Index of the tuple Tuple.
struct Extract : Register {
  static constexpr Kind kKind = Kind::Extract;
  int Index = 0;
  const Value* Tuple = nullptr;
};

// Jump transfers control to the block's only successor.
struct Jump : Instruction {
  static constexpr Kind kKind = Kind::Jump;
};

// If transfers control to the first successor when Cond is true, else to
// the second.
struct If : Instruction {
  static constexpr Kind kKind = Kind::If;
  const Value* Cond = nullptr;
};

// Return returns Results to the caller.
struct Return : Instruction {
  static constexpr Kind kKind = Kind::Return;
  ValueList Results;
};

// RunDefers runs the calls that Defer pushed.
struct RunDefers : Instruction {
  static constexpr Kind kKind = Kind::RunDefers;
};

// Panic panics with the interface value X.
struct Panic : Instruction {
  static constexpr Kind kKind = Kind::Panic;
  const Value* X = nullptr;
};

// Go runs a call in a new goroutine.
struct Go : Instruction {
  static constexpr Kind kKind = Kind::Go;
  CallCommon Call;
};

// Defer pushes a call onto the defer stack DeferStack (nullptr: the
// function's own).
struct Defer : Instruction {
  static constexpr Kind kKind = Kind::Defer;
  CallCommon Call;
  const Value* DeferStack = nullptr;
};

// Send sends X on the channel Chan.
struct Send : Instruction {
  static constexpr Kind kKind = Kind::Send;
  const Value* Chan = nullptr;
  const Value* X = nullptr;
};

// Store stores Val at the address Addr.
struct Store : Instruction {
  static constexpr Kind kKind = Kind::Store;
  const Value* Addr = nullptr;
  const Value* Val = nullptr;
};

// MapUpdate sets Map[Key] to Value.
struct MapUpdate : Instruction {
  static constexpr Kind kKind = Kind::MapUpdate;
  const ssa::Value* Map = nullptr;
  const ssa::Value* Key = nullptr;
  const ssa::Value* Value = nullptr;
};

// DebugRef records that the source expression Expr is represented by X
// (its value, or its address when IsAddr). It has no effect at run time.
struct DebugRef : Instruction {
  static constexpr Kind kKind = Kind::DebugRef;
  bool IsAddr = false;
  const ast::Expr* Expr = nullptr;  // never a ParenExpr
  const Value* X = nullptr;

  // Object is the variable or function that an identifier Expr denotes,
  // else nullptr.
  const types::Object* Object() const { return object_; }

  const types::Object* object_ = nullptr;  // set by the snapshot reader
};

// CallOf is the call of a Call, Go or Defer instruction, else nullptr
// (ssa.CallInstruction's Common).
const CallCommon* CallOf(const Instruction* instr);

}  // namespace quarlo::gomodel::ssa
