/*
 * Implements the kind-dispatched behaviour of Value and Instruction. Each method switches on kind_
 * and static_casts to that kind's struct, and every register kind goes through Register, which
 * carries both faces. CodeReferrers maps a value to a slot in its function's referrer table.
 * DebugRefValue unpacks a tagged debug reference.
 */
#include "gomodel/ssa/value.h"

#include <array>

#include "gomodel/ssa/function.h"
#include "gomodel/ssa/instructions.h"
#include "gomodel/ssa/program.h"
#include "gomodel/ssa/values.h"

namespace quarlo::gomodel::ssa {
namespace {

// The array is indexed by the numeric kind, so its entries must stay in the enum's order; its size
// is one past FreeVar, the last kind.
constexpr std::array<std::string_view, static_cast<size_t>(Kind::FreeVar) + 1> kKindNames = {
    "Invalid",
    "Alloc",
    "Phi",
    "Call",
    "BinOp",
    "UnOp",
    "ChangeType",
    "Convert",
    "MultiConvert",
    "ChangeInterface",
    "SliceToArrayPointer",
    "MakeInterface",
    "MakeClosure",
    "MakeMap",
    "MakeChan",
    "MakeSlice",
    "Slice",
    "FieldAddr",
    "Field",
    "IndexAddr",
    "Index",
    "Lookup",
    "Select",
    "Range",
    "Next",
    "TypeAssert",
    "Extract",
    "Jump",
    "If",
    "Return",
    "RunDefers",
    "Panic",
    "Go",
    "Defer",
    "Send",
    "Store",
    "MapUpdate",
    "DebugRef",
    "Function",
    "Global",
    "Builtin",
    "Const",
    "Parameter",
    "FreeVar",
};

}  // namespace

std::string_view KindName(Kind kind) {
  size_t i = static_cast<size_t>(kind);
  // A kind beyond the table, such as one cast from a bad byte, reads as "Invalid" instead of
  // indexing past the array.
  return i < kKindNames.size() ? kKindNames[i] : "Invalid";
}

std::string Value::Name() const {
  // All register kinds are tested at once as a single range; a register whose index_ is 3 is named
  // "t3".
  if (IsRegisterKind(kind_)) {
    return "t" + std::to_string(static_cast<const Register*>(this)->Num());
  }
  switch (kind_) {
    case Kind::Function:
      return std::string(static_cast<const Function*>(this)->Name());
    case Kind::Global:
      return std::string(static_cast<const Global*>(this)->Name());
    case Kind::Builtin:
      return std::string(static_cast<const Builtin*>(this)->Name());
    case Kind::Parameter:
      return std::string(static_cast<const Parameter*>(this)->Name());
    case Kind::FreeVar:
      return std::string(static_cast<const FreeVar*>(this)->Name());
    case Kind::Const:
      // A constant's name is its RelString text, value and type, with no package passed as the one
      // printed from.
      return static_cast<const Const*>(this)->RelString(nullptr);
    default:
      return "";
  }
}

const Function* Value::Parent() const {
  // A register finds its function through its block, so this is nullptr until the snapshot reader
  // sets block_.
  if (IsRegisterKind(kind_)) return static_cast<const Register*>(this)->Instruction::Parent();
  switch (kind_) {
    case Kind::Function:
      return static_cast<const Function*>(this)->Parent();
    case Kind::Parameter:
      return static_cast<const Parameter*>(this)->Parent();
    case Kind::FreeVar:
      return static_cast<const FreeVar*>(this)->Parent();
    default:
      return nullptr;
  }
}

// A function keeps one referrer table for everything it holds, laid out as parameters, free
// variables, registers, then anonymous functions, and index_ picks the slot within its group. With
// 2 parameters, 1 free variable and 5 registers, register t3 is slot 2+1+3 = 6, free variable 0 is
// slot 2, and anonymous function 1 is slot 2+1+5+1 = 9.
ReferrerList Value::CodeReferrers() const {
  // The function that holds the referrers: the parent, which for an
  // anonymous function is the enclosing one.
  const Function* fn = Parent();
  // Named functions, globals, builtins and constants have no parent and therefore no referrers.
  if (fn == nullptr) return {};
  size_t params = fn->Params.size();
  size_t freeVars = fn->FreeVars().size();
  if (IsRegisterKind(kind_)) return fn->referrersOf(params + freeVars + index_);
  switch (kind_) {
    case Kind::Parameter:
      return fn->referrersOf(index_);
    case Kind::FreeVar:
      return fn->referrersOf(params + index_);
    case Kind::Function:
      // An anonymous function's parent is the enclosing function, so index_ counts within that
      // function's AnonFuncs.
      return fn->referrersOf(params + freeVars + fn->Registers() + index_);
    default:
      return {};
  }
}

token::Pos Value::Pos() const {
  if (IsRegisterKind(kind_)) return static_cast<const Register*>(this)->Instruction::Pos();
  switch (kind_) {
    case Kind::Function:
      return static_cast<const Function*>(this)->Pos();
    case Kind::Global:
      return static_cast<const Global*>(this)->Pos();
    case Kind::Parameter:
      return static_cast<const Parameter*>(this)->Pos();
    case Kind::FreeVar:
      return static_cast<const FreeVar*>(this)->Pos();
    // Builtins, constants and Invalid have no position.
    default:
      return token::NoPos;
  }
}

const Instruction* Value::AsInstruction() const {
  // The conversion goes through Register, which derives from both Value and Instruction, so the
  // pointer is adjusted between the two base subobjects instead of being reused as is.
  return IsRegisterKind(kind_) ? static_cast<const Register*>(this) : nullptr;
}

const Function* Instruction::Parent() const {
  return block_ != nullptr ? block_->Parent() : nullptr;
}

const Value* Instruction::AsValue() const {
  // The same adjustment in the other direction; effect-only kinds such as Store or Jump define no
  // value and give nullptr.
  return IsRegisterKind(kind_) ? static_cast<const Register*>(this) : nullptr;
}

const Function* CallCommon::StaticCallee() const {
  // A direct call names the function. A closure call goes through MakeClosure to its Fn, which
  // gives nullptr if Fn is not a Function. Any other callee also gives nullptr.
  if (const auto* fn = As<Function>(Value)) return fn;
  if (const auto* closure = As<MakeClosure>(Value)) return As<Function>(closure->Fn);
  return nullptr;
}

const CallCommon* CallOf(const Instruction* instr) {
  if (const auto* c = As<Call>(instr)) return &c->Call;
  if (const auto* g = As<Go>(instr)) return &g->Call;
  if (const auto* d = As<Defer>(instr)) return &d->Call;
  return nullptr;
}

namespace {

void callOperands(const CallCommon& call, std::vector<const Value*>& out) {
  // The callee value comes first, then the arguments in order; Call, Go and Defer all share this
  // prefix.
  out.push_back(call.Value);
  out.insert(out.end(), call.Args.begin(), call.Args.end());
}

}  // namespace

void Instruction::Operands(std::vector<const Value*>& out) const {
  // Operands appends and does not clear out, so a caller can gather several instructions into one
  // vector. Optional operands are pushed even when nullptr, so Slice always adds four entries.
  auto one = [&out](const Value* v) { out.push_back(v); };
  auto list = [&out](ValueList vs) { out.insert(out.end(), vs.begin(), vs.end()); };
  switch (kind_) {
    case Kind::Alloc:
    case Kind::Jump:
    case Kind::RunDefers:
      return;
    case Kind::Phi:
      return list(static_cast<const Phi*>(this)->Edges);
    case Kind::Call:
      return callOperands(static_cast<const Call*>(this)->Call, out);
    case Kind::BinOp: {
      const auto* i = static_cast<const BinOp*>(this);
      one(i->X);
      return one(i->Y);
    }
    case Kind::UnOp:
      return one(static_cast<const UnOp*>(this)->X);
    case Kind::ChangeType:
      return one(static_cast<const ChangeType*>(this)->X);
    case Kind::Convert:
      return one(static_cast<const Convert*>(this)->X);
    case Kind::MultiConvert:
      return one(static_cast<const MultiConvert*>(this)->X);
    case Kind::ChangeInterface:
      return one(static_cast<const ChangeInterface*>(this)->X);
    case Kind::SliceToArrayPointer:
      return one(static_cast<const SliceToArrayPointer*>(this)->X);
    case Kind::MakeInterface:
      return one(static_cast<const MakeInterface*>(this)->X);
    case Kind::MakeClosure: {
      const auto* i = static_cast<const MakeClosure*>(this);
      one(i->Fn);
      return list(i->Bindings);
    }
    case Kind::MakeMap:
      return one(static_cast<const MakeMap*>(this)->Reserve);
    case Kind::MakeChan:
      return one(static_cast<const MakeChan*>(this)->Size);
    case Kind::MakeSlice: {
      const auto* i = static_cast<const MakeSlice*>(this);
      one(i->Len);
      return one(i->Cap);
    }
    case Kind::Slice: {
      const auto* i = static_cast<const Slice*>(this);
      one(i->X);
      one(i->Low);
      one(i->High);
      return one(i->Max);
    }
    case Kind::FieldAddr:
      return one(static_cast<const FieldAddr*>(this)->X);
    case Kind::Field:
      return one(static_cast<const Field*>(this)->X);
    case Kind::IndexAddr: {
      const auto* i = static_cast<const IndexAddr*>(this);
      one(i->X);
      return one(i->Index);
    }
    case Kind::Index: {
      const auto* i = static_cast<const Index*>(this);
      one(i->X);
      return one(i->Index);
    }
    case Kind::Lookup: {
      const auto* i = static_cast<const Lookup*>(this);
      one(i->X);
      return one(i->Index);
    }
    case Kind::Select:
      // Each select state adds its channel and then its Send value, two entries per state.
      for (const SelectState& st : static_cast<const Select*>(this)->States) {
        one(st.Chan);
        one(st.Send);
      }
      return;
    case Kind::Range:
      return one(static_cast<const Range*>(this)->X);
    case Kind::Next:
      return one(static_cast<const Next*>(this)->Iter);
    case Kind::TypeAssert:
      return one(static_cast<const TypeAssert*>(this)->X);
    case Kind::Extract:
      return one(static_cast<const Extract*>(this)->Tuple);
    case Kind::If:
      return one(static_cast<const If*>(this)->Cond);
    case Kind::Return:
      return list(static_cast<const Return*>(this)->Results);
    case Kind::Panic:
      return one(static_cast<const Panic*>(this)->X);
    case Kind::Go:
      return callOperands(static_cast<const Go*>(this)->Call, out);
    case Kind::Defer: {
      const auto* i = static_cast<const Defer*>(this);
      callOperands(i->Call, out);
      return one(i->DeferStack);
    }
    case Kind::Send: {
      const auto* i = static_cast<const Send*>(this);
      one(i->Chan);
      return one(i->X);
    }
    case Kind::Store: {
      const auto* i = static_cast<const Store*>(this);
      one(i->Addr);
      return one(i->Val);
    }
    case Kind::MapUpdate: {
      const auto* i = static_cast<const MapUpdate*>(this);
      one(i->Map);
      one(i->Key);
      return one(i->Value);
    }
    case Kind::DebugRef:
      return one(static_cast<const DebugRef*>(this)->X);
    default:
      return;
  }
}

const Value* Function::DebugRefValue(const DebugRefEntry& ref) const {
  // x_ packs a tag in its low kTagBits bits and an index above them; for example, x_ = (4 <<
  // kTagBits) | kParam names Params[4].
  uint32_t i = ref.x_ >> DebugRefEntry::kTagBits;
  switch (ref.x_ & ((1u << DebugRefEntry::kTagBits) - 1)) {
    case DebugRefEntry::kInstr:
      // An instruction that defines no value gives nullptr here.
      return tables_->instrs_[i]->AsValue();
    case DebugRefEntry::kParam:
      return Params[i];
    case DebugRefEntry::kFreeVar:
      return FreeVars()[i];
    // Any tag other than instruction, parameter or free variable indexes debugValues_.
    default:
      return tables_->debugValues_[i];
  }
}

}  // namespace quarlo::gomodel::ssa
