// Functions, their parameters and free variables, and basic blocks
// (ssa.Function, ssa.Parameter, ssa.FreeVar, ssa.BasicBlock).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "gomodel/ssa/instructions.h"
#include "gomodel/ssa/value.h"

namespace quarlo::gomodel::ast {
struct Expr;
}  // namespace quarlo::gomodel::ast

namespace quarlo::gomodel::types {
class Object;
class Signature;
}  // namespace quarlo::gomodel::types

namespace quarlo::gomodel::ssa {

struct Alloc;
struct Package;

// Parameter is an input parameter of a function; a method's receiver is
// its first parameter.
struct Parameter : Value {
  static constexpr Kind kKind = Kind::Parameter;

  std::string_view Name() const { return name_; }
  // Object is the parameter's variable.
  const types::Object* Object() const { return object_; }
  // Pos is the position of the parameter's declaration.
  token::Pos Pos() const { return pos_; }
  const ssa::Function* Parent() const { return parent_; }

  std::string_view name_;
  const types::Object* object_ = nullptr;
  const ssa::Function* parent_ = nullptr;
  token::Pos pos_ = token::NoPos;
};

// FreeVar is a free variable of an anonymous function (or the receiver of a
// bound method closure), supplied by the MakeClosure that made it.
struct FreeVar : Value {
  static constexpr Kind kKind = Kind::FreeVar;

  std::string_view Name() const { return name_; }
  // Pos is the position of the captured value in the enclosing function.
  token::Pos Pos() const { return pos_; }
  const ssa::Function* Parent() const { return parent_; }

  std::string_view name_;
  token::Pos pos_ = token::NoPos;
  const ssa::Function* parent_ = nullptr;
};

// BlockList is a list of basic blocks of one function, by their indices
// in its Blocks.
using BlockList = IndexedList<BasicBlock>;

// DebugRefEntry is a debug reference as a function keeps it: beside its
// blocks' instructions rather than among them, and out of the referrer
// lists of its value. Debug references are a third of a module's
// instructions and run no code; a Listing gives them back as go/ssa lists
// them. An entry takes 24 bytes where a DebugRef with its slots in the
// lists took 52.
struct DebugRefEntry {
  // kNoReferrer is referrerAt_ of an entry that no referrer list names.
  static constexpr uint32_t kNoReferrer = UINT32_MAX;
  // The value codes of x_: the low bits say where the index points.
  enum ValueTag : uint32_t { kInstr = 0, kParam = 1, kFreeVar = 2, kOther = 3 };
  static constexpr int kTagBits = 2;

  // Expr is the expression referred to, never a ParenExpr.
  const ast::Expr* Expr() const { return expr_; }
  // IsAddr reports whether the value is the expression's address.
  bool IsAddr() const { return (object_ & 1) != 0; }
  // Index is the reference's index in its block's instructions as go/ssa
  // lists them.
  uint32_t Index() const { return at_; }

  // Set by the snapshot reader.
  const ast::Expr* expr_ = nullptr;
  uint32_t at_ = 0;
  // x_ is the value: an index into the body's instruction table, Params,
  // FreeVars or the function's other debug values, and the tag.
  uint32_t x_ = 0;
  // referrerAt_ is the reference's index in go/ssa's Referrers of its value.
  uint32_t referrerAt_ = kNoReferrer;
  // object_ is IsAddr in bit 0 and above it 1 + the index of the object
  // among the function's debug objects, 0 for none.
  uint32_t object_ = 0;
};

// BasicBlock is a basic block of a function. Its last instruction is an If,
// Jump, Return or Panic. Blocks with their Preds and Succs form the
// control-flow graph; each block is also a node of the dominator tree.
struct BasicBlock {
  // Index is the block's index in Parent()->Blocks.
  int Index = 0;
  // dominees_ is the number of Dominees (set by the snapshot reader, and
  // declared here to fill the padding after Index).
  uint32_t dominees_ = 0;
  // Comment is a label without meaning ("entry", "for.body").
  std::string_view Comment;

  // Code is the block's instructions that run: go/ssa's Instrs without the
  // debug references (a Listing has go/ssa's Instrs).
  std::span<const Instruction* const> Code() const;
  // DebugRefs are the block's debug references in the order of go/ssa's
  // Instrs.
  std::span<const DebugRefEntry> DebugRefs() const;

  // Preds are the blocks that control comes from; a Phi's Edges follow
  // their order.
  BlockList Preds() const { return edges(0, preds_); }
  // Succs are the blocks that control goes to: one after a Jump, the
  // true and the false branch after an If, none after a Return or Panic.
  BlockList Succs() const { return edges(preds_, succs_); }
  const ssa::Function* Parent() const { return parent_; }
  // Idom is the block's immediate dominator; nullptr for the entry and the
  // recover block.
  const BasicBlock* Idom() const;
  // Dominees are the blocks that this block immediately dominates.
  BlockList Dominees() const { return edges(preds_ + succs_, dominees_); }
  // Dominates reports whether this block dominates c (every block
  // dominates itself).
  bool Dominates(const BasicBlock* c) const { return pre_ <= c->pre_ && c->post_ <= post_; }

  // Set by the snapshot reader. The three lists are a part of the
  // function's table of block indices, from edgeStart_: the predecessors,
  // the successors and the dominees. Code and DebugRefs are parts of the
  // function's tables of them, up to where the next block's start; the
  // immediate dominator is 1 + its index, 0 for none. A block takes 64
  // bytes rather than 112.
  int pre_ = 0;
  int post_ = 0;
  uint32_t preds_ = 0;
  uint32_t succs_ = 0;
  uint32_t codeStart_ = 0;
  uint32_t debugStart_ = 0;
  uint32_t edgeStart_ = 0;
  uint32_t idom_ = 0;
  const ssa::Function* parent_ = nullptr;

 private:
  BlockList edges(uint32_t start, uint32_t n) const;
  // next is the block after this one in Parent()->Blocks, or nullptr.
  const BasicBlock* next() const;
};

// BodyTables are the tables of a function's body that its blocks and values
// index. They live with the body, not in the function, so that a function
// whose body is not read does not carry them.
struct BodyTables {
  // What Function's accessors of the same names give.
  std::span<const FreeVar* const> freeVars_;
  std::span<const Alloc* const> locals_;
  const BasicBlock* recover_ = nullptr;
  std::span<const Function* const> anonFuncs_;
  // The instructions of the body that run, in block order; each block's
  // Code is a part of this table, and referrers are indices into it.
  std::span<const Instruction* const> instrs_;
  // The debug references of the body in block order, and the values and
  // objects they name that are not in the body's own tables, one of each.
  std::span<const DebugRefEntry> debugRefs_;
  const ssa::Value* const* debugValues_ = nullptr;
  const types::Object* const* debugObjects_ = nullptr;
  // referrerStarts_[s] is where the referrers of slot s start in
  // referrers_, and the entry after the last slot is their number.
  const uint32_t* referrerStarts_ = nullptr;
  const uint32_t* referrers_ = nullptr;
  // The blocks' edges (see BasicBlock::edgeStart_).
  const uint32_t* edges_ = nullptr;
  uint32_t referrerSlots_ = 0;
  uint32_t registers_ = 0;
};

// kNoBodyTables are the tables of a body not read.
inline const BodyTables kNoBodyTables{};

// Function is a function or method with its code (ssa.Function). A function
// without blocks is external: imported, or known only from types. Synthetic
// functions (wrappers, thunks, bound methods, instantiations, package
// initialisers, yield functions of range-over-func loops) have a non-empty
// Synthetic text.
struct Function : Value {
  static constexpr Kind kKind = Kind::Function;

  // Name is the function's name: "f", "M" for a method, "f$1" for an
  // anonymous function, "init#1" for the first declared init function.
  std::string_view Name() const { return name_; }
  // String is the package-qualified name, as go/ssa prints it:
  // "example.com/p.f", "(*example.com/p.T).M", "example.com/p.f$1".
  std::string_view String() const { return string_; }
  // Pos is the position of the name of a declared function, of the func
  // keyword of a function literal, of the range keyword of a yield
  // function; synthetic functions may share their wrapped function's.
  token::Pos Pos() const { return pos_; }
  // Object is the declared function or method, nullptr for function
  // literals and synthetic initialisers.
  const types::Object* Object() const { return object_; }
  // Parent is the enclosing function of an anonymous function.
  const ssa::Function* Parent() const { return parent_; }
  // Syntax is the FuncDecl, FuncLit or (for a yield function) RangeStmt that
  // the function was built from, nullptr for other synthetic functions.
  const ast::Node* Syntax() const { return syntax_; }

  // Synthetic says how a synthetic function came about ("wrapper for func
  // (T).M", "range-over-func yield"); empty for a function of the source.
  std::string_view Synthetic;
  // Signature is the function's type; nullptr without a type graph.
  const types::Signature* Signature = nullptr;
  // Pkg is the enclosing package; nullptr for wrappers and instantiations,
  // which belong to no package.
  const ssa::Package* Pkg = nullptr;

  // The body: empty for an external function.
  std::span<const Parameter* const> Params;
  std::span<const FreeVar* const> FreeVars() const { return tables_->freeVars_; }
  std::span<const Alloc* const> Locals() const { return tables_->locals_; }
  std::span<const BasicBlock* const> Blocks;
  // Recover is the block that control resumes at after a recovered panic.
  const BasicBlock* Recover() const { return tables_->recover_; }
  // AnonFuncs are the anonymous functions directly inside this one.
  std::span<const Function* const> AnonFuncs() const { return tables_->anonFuncs_; }

  // HasBody reports whether the function has a body: read, or kept in its
  // encoded form until a BodyLease reads it.
  // The kept bytes are looked at first: they do not change once read, while
  // another thread's lease may be filling the blocks.
  bool HasBody() const { return !encodedBody_.empty() || !Blocks.empty(); }
  // BodyRead reports whether the body's fields are filled.
  bool BodyRead() const { return !Blocks.empty(); }
  // ClearBody empties the fields of the body (its memory is not the
  // function's: a BodyLease or the module owns it).
  void ClearBody();

  // referrersOf is the referrers of the body's value in slot. The slots
  // number the values of the body that have referrers in the order the
  // snapshot lists them: the parameters, the free variables, the registers
  // and the anonymous functions. It is empty for a body that the reader did
  // not build.
  ReferrerList referrersOf(size_t slot) const {
    const BodyTables& t = *tables_;
    if (slot >= t.referrerSlots_) return {};
    uint32_t start = t.referrerStarts_[slot];
    return {{t.referrers_ + start, t.referrerStarts_[slot + 1] - start}, t.instrs_.data()};
  }
  // Registers is the number of value-defining instructions of the body.
  size_t Registers() const { return tables_->registers_; }
  // DebugRefValue is the value that a debug reference of the body stands
  // for (nullptr for a reference without one).
  const ssa::Value* DebugRefValue(const DebugRefEntry& ref) const;
  // DebugRefObject is the variable or function that a debug reference's
  // identifier denotes, else nullptr.
  const types::Object* DebugRefObject(const DebugRefEntry& ref) const {
    uint32_t i = ref.object_ >> 1;
    return i == 0 ? nullptr : tables_->debugObjects_[i - 1];
  }

  // Set by the snapshot reader.
  std::string_view name_;
  std::string_view string_;
  token::Pos pos_ = token::NoPos;
  // The leases that hold the body read, under the program's body mutex.
  uint32_t leases_ = 0;
  const types::Object* object_ = nullptr;
  const ssa::Function* parent_ = nullptr;
  const ast::Node* syntax_ = nullptr;
  // The tables of the body, which its blocks and values index; empty
  // tables until the body is read.
  const BodyTables* tables_ = &kNoBodyTables;
  // The body as the snapshot encodes it, from the byte at encodedAt_ of the
  // stream on, when it is read on demand; empty otherwise.
  std::string_view encodedBody_;
  uint64_t encodedAt_ = 0;
};

inline const BasicBlock* BasicBlock::next() const {
  auto i = static_cast<size_t>(Index) + 1;
  return i < parent_->Blocks.size() ? parent_->Blocks[i] : nullptr;
}

inline std::span<const Instruction* const> BasicBlock::Code() const {
  const BasicBlock* after = next();
  std::span<const Instruction* const> code = parent_->tables_->instrs_;
  size_t end = after != nullptr ? after->codeStart_ : code.size();
  return code.subspan(codeStart_, end - codeStart_);
}

inline std::span<const DebugRefEntry> BasicBlock::DebugRefs() const {
  const BasicBlock* after = next();
  std::span<const DebugRefEntry> refs = parent_->tables_->debugRefs_;
  size_t end = after != nullptr ? after->debugStart_ : refs.size();
  return refs.subspan(debugStart_, end - debugStart_);
}

inline const BasicBlock* BasicBlock::Idom() const {
  return idom_ == 0 ? nullptr : parent_->Blocks[idom_ - 1];
}

inline BlockList BasicBlock::edges(uint32_t start, uint32_t n) const {
  if (n == 0) return {};
  return {{parent_->tables_->edges_ + edgeStart_ + start, n}, parent_->Blocks.data()};
}

}  // namespace quarlo::gomodel::ssa
