/*
 * Renders SSA instructions and whole functions as text in go/ssa's layout. InstructionString
 * builds a printer for one instruction; the printer caches the instruction's function and the
 * types package that names are written relative to, then switches on the instruction kind to build
 * one string, sending every operand through name(). WriteFunction writes header comment lines for
 * the fields that are present, then the signature, then each block. A block starts with a label
 * line whose counts and dominator are right-aligned, followed by its instructions; those that
 * define a value are written as "name = text", with the type right-aligned.
 */
#include "gomodel/ssa/print.h"

#include <string_view>

#include "gomodel/ast/ast.h"
#include "gomodel/ast/schema.h"
#include "gomodel/ssa/instructions.h"
#include "gomodel/ssa/listing.h"
#include "gomodel/ssa/program.h"
#include "gomodel/ssa/values.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/object.h"
#include "gomodel/types/signature.h"
#include "gomodel/types/typeset.h"
#include "gomodel/types/typestring.h"

namespace quarlo::gomodel::ssa {
namespace {

// relPkg is the package that names in fn's listing are relative to: the
// package that declares fn or its enclosing function.
const types::Package* relPkg(const Function* fn) {
  // Anonymous functions may have no Pkg of their own, so the walk goes up Parent() to the function
  // that declares them; the result is nullptr only when no function on the chain has a package.
  for (; fn != nullptr; fn = fn->Parent()) {
    if (fn->Pkg != nullptr) return fn->Pkg->Pkg;
  }
  return nullptr;
}

// A missing type prints as "?"; otherwise the qualifier leaves names of from's package
// unqualified.
std::string relType(const types::Type* t, const types::Package* from) {
  return t == nullptr ? "?" : types::TypeString(t, types::RelativeTo(from));
}

// relFunction writes fn's qualified name without the path of from's
// package, as go/ssa writes functions of the package being listed.
std::string relFunction(const Function& fn, const Package* from) {
  std::string s(fn.String());
  if (from == nullptr || from->Path.empty()) return s;
  std::string prefix = std::string(from->Path) + ".";
  // Every occurrence is erased, not only a leading one, so qualified parts inside the name are
  // shortened too; with Path "a/b", "(*a/b.T).M" becomes "(*T).M". The search resumes at the same
  // offset because erasing shifts the rest left.
  for (size_t at = s.find(prefix); at != std::string::npos; at = s.find(prefix, at)) {
    s.erase(at, prefix.size());
  }
  return s;
}

// Holds references to the instruction and file set, so it only lives as a temporary inside
// InstructionString.
class printer {
 public:
  printer(const Instruction& instr, const token::FileSet& fset)
      : instr_(instr), fset_(fset), fn_(instr.Parent()), from_(relPkg(fn_)) {}

  std::string String();

 private:
  std::string name(const Value* v) const;
  std::string type(const types::Type* t) const { return relType(t, from_); }
  std::string call(const CallCommon& c, std::string_view prefix) const;
  std::string conv(std::string_view prefix, const Register& v, const Value* x) const;
  std::string fieldName(const types::Type* structType, int index) const;

  const Instruction& instr_;
  const token::FileSet& fset_;
  const Function* fn_;
  const types::Package* from_;
};

// Functions are shortened against the ssa package of the instruction's own function, which may be
// nullptr for a nested function, while globals and constants use from_, the package found up the
// parent chain. A global keeps its full name when its package differs from from_ or has no types
// package; a global without a package prints its bare name.
std::string printer::name(const Value* v) const {
  if (v == nullptr) return "<nil>";
  if (const auto* fn = As<Function>(v)) {
    return relFunction(*fn, fn_ != nullptr ? fn_->Pkg : nullptr);
  }
  if (const auto* g = As<Global>(v)) {
    if (g->Pkg != nullptr && (g->Pkg->Pkg == nullptr || g->Pkg->Pkg != from_)) return g->String();
    return std::string(g->Name());
  }
  if (const auto* c = As<Const>(v)) return c->RelString(from_);
  return v->Name();
}

// The prefix carries "go " or "defer "; invoke mode prints "invoke recv.Method(args)". The
// signature used for the "..." suffix comes from the method in invoke mode and otherwise from the
// core type of the callee's type, so a type-parameter callee is still recognised as variadic.
std::string printer::call(const CallCommon& c, std::string_view prefix) const {
  std::string s(prefix);
  if (c.IsInvoke()) {
    s += "invoke " + name(c.Value) + "." +
         std::string(c.Method != nullptr ? c.Method->Name() : std::string_view("?"));
  } else {
    s += name(c.Value);
  }
  s += "(";
  for (size_t i = 0; i < c.Args.size(); ++i) {
    if (i > 0) s += ", ";
    s += name(c.Args[i]);
  }
  const types::Type* sig = nullptr;
  if (c.IsInvoke() && c.Method != nullptr) {
    sig = c.Method->Type();
  } else if (c.Value != nullptr) {
    sig = types::CoreType(c.Value->Type());
  }
  if (const auto* s2 = types::As<types::Signature>(sig); s2 != nullptr && s2->Variadic()) {
    s += "...";
  }
  return s + ")";
}

// The layout is "convert int <- int32 (t2)": the result type comes from the register and the
// source type from the operand; a nullptr operand prints as "?" and "<nil>".
std::string printer::conv(std::string_view prefix, const Register& v, const Value* x) const {
  return std::string(prefix) + " " + type(v.Type()) + " <- " +
         type(x != nullptr ? x->Type() : nullptr) + " (" + name(x) + ")";
}

// Gives "?" when the core type is not a struct or the index is outside its fields, instead of
// reading out of range.
std::string printer::fieldName(const types::Type* structType, int index) const {
  const auto* st = types::As<types::Struct>(types::CoreType(structType));
  if (st == nullptr || index < 0 || index >= st->NumFields()) return "?";
  return std::string(st->Field(index)->Name());
}

// Pointers yield their element type and anything else is returned unchanged; Alloc, FieldAddr and
// the locals list use this to show the pointed-to type.
const types::Type* deref(const types::Type* t) {
  const auto* p = types::As<types::Pointer>(types::CoreType(t));
  return p != nullptr ? p->Elem() : t;
}

std::string commaOk(bool ok) { return ok ? ",ok" : ""; }

// Gives "-1" when there is no block or its successor count differs from what the terminator needs
// (1 for Jump, 2 for If), so a malformed block still prints without indexing past Succs().
std::string blockIndex(const BasicBlock* b, size_t succ, size_t want) {
  if (b == nullptr || b->Succs().size() != want) return "-1";
  return std::to_string(b->Succs()[succ]->Index);
}

std::string printer::String() {
  switch (instr_.kind()) {
    // The type is the allocated one, not the pointer the Alloc yields; Heap chooses "new" over
    // "local", and the comment follows in parentheses.
    case Kind::Alloc: {
      const auto& v = static_cast<const Alloc&>(instr_);
      return std::string(v.Heap ? "new " : "local ") + type(deref(v.Type())) + " (" +
             std::string(v.Comment) + ")";
    }
    // Edge i pairs with predecessor i of the phi's block, so "phi [0: t1, 2: t5]" means t1 arrives
    // from block 0 and t5 from block 2; an edge with no matching predecessor is labelled -1.
    case Kind::Phi: {
      const auto& v = static_cast<const Phi&>(instr_);
      std::string s = "phi [";
      const BasicBlock* b = v.Block();
      for (size_t i = 0; i < v.Edges.size(); ++i) {
        if (i > 0) s += ", ";
        int pred = b != nullptr && i < b->Preds().size() ? b->Preds()[i]->Index : -1;
        s += std::to_string(pred) + ": " + name(v.Edges[i]);
      }
      s += "]";
      if (!v.Comment.empty()) s += " #" + std::string(v.Comment);
      return s;
    }
    case Kind::Call:
      return call(static_cast<const Call&>(instr_).Call, "");
    case Kind::BinOp: {
      const auto& v = static_cast<const BinOp&>(instr_);
      return name(v.X) + " " + std::string(token::String(v.Op)) + " " + name(v.Y);
    }
    case Kind::UnOp: {
      const auto& v = static_cast<const UnOp&>(instr_);
      return std::string(token::String(v.Op)) + name(v.X) + commaOk(v.CommaOk);
    }
    // The conversion kinds share conv's layout and differ only in the leading word; MakeInterface
    // uses "make".
    case Kind::ChangeType:
      return conv("changetype",
                  static_cast<const Register&>(static_cast<const ChangeType&>(instr_)),
                  static_cast<const ChangeType&>(instr_).X);
    case Kind::Convert:
      return conv("convert", static_cast<const Convert&>(instr_),
                  static_cast<const Convert&>(instr_).X);
    case Kind::MultiConvert:
      return conv("multiconvert", static_cast<const MultiConvert&>(instr_),
                  static_cast<const MultiConvert&>(instr_).X);
    case Kind::ChangeInterface:
      return conv("change interface", static_cast<const ChangeInterface&>(instr_),
                  static_cast<const ChangeInterface&>(instr_).X);
    case Kind::SliceToArrayPointer:
      return conv("slice to array pointer", static_cast<const SliceToArrayPointer&>(instr_),
                  static_cast<const SliceToArrayPointer&>(instr_).X);
    case Kind::MakeInterface:
      return conv("make", static_cast<const MakeInterface&>(instr_),
                  static_cast<const MakeInterface&>(instr_).X);
    case Kind::MakeClosure: {
      const auto& v = static_cast<const MakeClosure&>(instr_);
      std::string s = "make closure " + name(v.Fn);
      if (!v.Bindings.empty()) {
        s += " [";
        for (size_t i = 0; i < v.Bindings.size(); ++i) {
          if (i > 0) s += ", ";
          s += name(v.Bindings[i]);
        }
        s += "]";
      }
      return s;
    }
    case Kind::MakeMap: {
      const auto& v = static_cast<const MakeMap&>(instr_);
      // When Reserve is nullptr the text still ends with the separating space.
      return "make " + type(v.Type()) + " " + (v.Reserve != nullptr ? name(v.Reserve) : "");
    }
    case Kind::MakeChan: {
      const auto& v = static_cast<const MakeChan&>(instr_);
      return "make " + type(v.Type()) + " " + name(v.Size);
    }
    case Kind::MakeSlice: {
      const auto& v = static_cast<const MakeSlice&>(instr_);
      return "make " + type(v.Type()) + " " + name(v.Len) + " " + name(v.Cap);
    }
    // Absent bounds leave their slot empty, and Max adds its own colon, giving "slice t0[:t1]" or
    // "slice t0[t1:t2:t3]".
    case Kind::Slice: {
      const auto& v = static_cast<const Slice&>(instr_);
      std::string s = "slice " + name(v.X) + "[";
      if (v.Low != nullptr) s += name(v.Low);
      s += ":";
      if (v.High != nullptr) s += name(v.High);
      if (v.Max != nullptr) s += ":" + name(v.Max);
      return s + "]";
    }
    // X is a pointer to a struct, so the field name is looked up in the pointed-to type; the
    // result reads like "&t0.name [#2]".
    case Kind::FieldAddr: {
      const auto& v = static_cast<const FieldAddr&>(instr_);
      return "&" + name(v.X) + "." +
             fieldName(deref(v.X != nullptr ? v.X->Type() : nullptr), v.Field) + " [#" +
             std::to_string(v.Field) + "]";
    }
    case Kind::Field: {
      const auto& v = static_cast<const Field&>(instr_);
      return name(v.X) + "." + fieldName(v.X != nullptr ? v.X->Type() : nullptr, v.Field) + " [#" +
             std::to_string(v.Field) + "]";
    }
    case Kind::IndexAddr: {
      const auto& v = static_cast<const IndexAddr&>(instr_);
      return "&" + name(v.X) + "[" + name(v.Index) + "]";
    }
    case Kind::Index: {
      const auto& v = static_cast<const Index&>(instr_);
      return name(v.X) + "[" + name(v.Index) + "]";
    }
    case Kind::Lookup: {
      const auto& v = static_cast<const Lookup&>(instr_);
      return name(v.X) + "[" + name(v.Index) + "]" + commaOk(v.CommaOk);
    }
    case Kind::Select: {
      const auto& v = static_cast<const Select&>(instr_);
      std::string states;
      for (size_t i = 0; i < v.States.size(); ++i) {
        if (i > 0) states += ", ";
        const SelectState& st = v.States[i];
        // A state whose Dir is 2 prints as a receive "<-ch"; any other Dir prints as a send
        // "ch<-v".
        states += st.Dir == 2 ? "<-" + name(st.Chan) : name(st.Chan) + "<-" + name(st.Send);
      }
      return std::string("select ") + (v.Blocking ? "" : "non") + "blocking [" + states + "]";
    }
    case Kind::Range:
      return "range " + name(static_cast<const Range&>(instr_).X);
    case Kind::Next:
      return "next " + name(static_cast<const Next&>(instr_).Iter);
    case Kind::TypeAssert: {
      const auto& v = static_cast<const TypeAssert&>(instr_);
      return "typeassert" + commaOk(v.CommaOk) + " " + name(v.X) + ".(" + type(v.AssertedType) +
             ")";
    }
    case Kind::Extract: {
      const auto& v = static_cast<const Extract&>(instr_);
      return "extract " + name(v.Tuple) + " #" + std::to_string(v.Index);
    }
    case Kind::Jump:
      // A jump's target is its block's only successor.
      return "jump " + blockIndex(instr_.Block(), 0, 1);
    case Kind::If: {
      const auto& v = static_cast<const If&>(instr_);
      // Successor 0 is written after "goto" and successor 1 after "else".
      return "if " + name(v.Cond) + " goto " + blockIndex(v.Block(), 0, 2) + " else " +
             blockIndex(v.Block(), 1, 2);
    }
    case Kind::Return: {
      const auto& v = static_cast<const Return&>(instr_);
      std::string s = "return";
      // The first result follows a space and the rest follow ", ", so a bare return prints as
      // "return".
      for (size_t i = 0; i < v.Results.size(); ++i) s += (i == 0 ? " " : ", ") + name(v.Results[i]);
      return s;
    }
    case Kind::RunDefers:
      return "rundefers";
    case Kind::Panic:
      return "panic " + name(static_cast<const Panic&>(instr_).X);
    case Kind::Go:
      return call(static_cast<const Go&>(instr_).Call, "go ");
    case Kind::Defer: {
      const auto& v = static_cast<const Defer&>(instr_);
      std::string prefix = "defer ";
      // A defer with a DeferStack names it in brackets before the call.
      if (v.DeferStack != nullptr) prefix += "[" + name(v.DeferStack) + "] ";
      return call(v.Call, prefix);
    }
    case Kind::Send: {
      const auto& v = static_cast<const Send&>(instr_);
      return "send " + name(v.Chan) + " <- " + name(v.X);
    }
    case Kind::Store: {
      const auto& v = static_cast<const Store&>(instr_);
      return "*" + name(v.Addr) + " = " + name(v.Val);
    }
    case Kind::MapUpdate: {
      const auto& v = static_cast<const MapUpdate&>(instr_);
      return name(v.Map) + "[" + name(v.Key) + "] = " + name(v.Value);
    }
    case Kind::DebugRef: {
      const auto& v = static_cast<const DebugRef&>(instr_);
      // The position is taken with line directives applied; the line reads "; [address of ]descr @
      // line:col is value".
      token::Position p = fset_.PositionFor(v.Pos(), true);
      std::string descr;
      if (v.Object() != nullptr) {
        // An object is written with a default Qualifier, not relative to the listed package;
        // without an object the AST node's kind name is used instead.
        descr = types::ObjectString(v.Object(), types::Qualifier());
      } else if (v.Expr != nullptr) {
        descr = "*ast." + std::string(ast::KindName(v.Expr->kind()));
      }
      return std::string("; ") + (v.IsAddr ? "address of " : "") + descr + " @ " +
             std::to_string(p.Line) + ":" + std::to_string(p.Column) + " is " +
             (v.X != nullptr ? v.X->Name() : "<nil>");
    }
    default:
      return "?";
  }
}

// A zero or negative count writes nothing, so text that overruns its column is left unpadded.
void pad(std::string& out, int n) {
  if (n > 0) out.append(static_cast<size_t>(n), ' ');
}

}  // namespace

std::string InstructionString(const Instruction& instr, const token::FileSet& fset) {
  return printer(instr, fset).String();
}

void WriteFunction(std::string& out, const Function& fn, const token::FileSet& fset) {
  const types::Package* from = relPkg(&fn);
  out += "# Name: " + std::string(fn.String()) + "\n";
  if (fn.Pkg != nullptr) out += "# Package: " + std::string(fn.Pkg->Path) + "\n";
  if (!fn.Synthetic.empty()) out += "# Synthetic: " + std::string(fn.Synthetic) + "\n";
  if (fn.Pos() != token::NoPos) out += "# Location: " + fset.Position(fn.Pos()).String() + "\n";
  if (fn.Parent() != nullptr) out += "# Parent: " + std::string(fn.Parent()->Name()) + "\n";
  if (fn.Recover() != nullptr) out += "# Recover: " + std::to_string(fn.Recover()->Index) + "\n";
  // The index is right-aligned in three columns, as in "#   0:\tx int"; indices of three or more
  // digits get no padding.
  auto numbered = [&out](size_t i, std::string_view name, const std::string& type) {
    std::string index = std::to_string(i);
    out += "# ";
    pad(out, 3 - static_cast<int>(index.size()));
    out += index + ":\t" + std::string(name) + " " + type + "\n";
  };
  if (!fn.FreeVars().empty()) {
    out += "# Free variables:\n";
    for (size_t i = 0; i < fn.FreeVars().size(); ++i) {
      numbered(i, fn.FreeVars()[i]->Name(), relType(fn.FreeVars()[i]->Type(), from));
    }
  }
  if (!fn.Locals().empty()) {
    out += "# Locals:\n";
    for (size_t i = 0; i < fn.Locals().size(); ++i) {
      numbered(i, fn.Locals()[i]->Value::Name(), relType(deref(fn.Locals()[i]->Type()), from));
    }
  }
  out += "func ";
  types::Qualifier qf = types::RelativeTo(from);
  // The receiver is written before the name; an unnamed receiver shows only its type.
  if (fn.Signature != nullptr && fn.Signature->Recv() != nullptr) {
    const types::Var* recv = fn.Signature->Recv();
    out += "(";
    if (!recv->Name().empty()) out += std::string(recv->Name()) + " ";
    types::WriteType(out, recv->Type(), qf);
    out += ") ";
  }
  out += std::string(fn.Name());
  if (fn.Signature != nullptr) {
    types::WriteSignature(out, fn.Signature, qf);
  } else {
    out += "(?)";
  }
  out += ":\n";
  // A function without blocks is marked external, and the block loop below then writes nothing.
  if (fn.Blocks.empty()) out += "\t(external)\n";
  Listing listing(fn);
  constexpr int kPunchcard = 80;
  constexpr int kTabwidth = 8;
  for (const BasicBlock* b : fn.Blocks) {
    std::string label = std::to_string(b->Index) + ":";
    std::string msg = std::string(b->Comment) + " P:" + std::to_string(b->Preds().size()) +
                      " S:" + std::to_string(b->Succs().size());
    if (b->Idom() != nullptr) msg += " idom:" + std::to_string(b->Idom()->Index);
    out += label;
    // The message is padded to end at column 79; with label "0:" and message "entry P:0 S:1" (13
    // characters), 80-1-2-13 = 64 spaces are written between them.
    pad(out, kPunchcard - 1 - static_cast<int>(label.size()) - static_cast<int>(msg.size()));
    out += msg + "\n";
    for (const Instruction* instr : listing.Instrs(*b)) {
      out += "\t";
      const Value* v = instr->AsValue();
      // Instructions that define no value, such as stores and jumps, are written with neither a
      // name nor a type.
      if (v == nullptr) {
        out += InstructionString(*instr, fset) + "\n";
        continue;
      }
      // The tab counts as 8 columns, so room starts at 72. For "t1 = " (5) plus "t0 + 1:int" (10)
      // and type "int", room = 72-15-5 = 52, and the line is 8+15+1+52+3 = 79 columns wide, so the
      // type ends at column 79. When the text is too long, only a single space separates it from
      // the type.
      int room = kPunchcard - kTabwidth;
      std::string head = v->Name() + " = ";
      std::string text = InstructionString(*instr, fset);
      out += head + text;
      room -= static_cast<int>(head.size() + text.size());
      if (v->Type() != nullptr) {
        std::string ts = relType(v->Type(), from);
        out += " ";
        room -= static_cast<int>(ts.size()) + 2;
        pad(out, room);
        out += ts;
      }
      out += "\n";
    }
  }
}

}  // namespace quarlo::gomodel::ssa
