/*
 * Renders one SSA function as text lines meant to line up with the oracle's digest of the go/ssa
 * function. The digester numbers every instruction of go/ssa's listing, debug references included,
 * in block order. It then emits a header (synthetic kind, parent, parameters, free variables,
 * anonymous functions, locals, recover block), and for each block a line of its graph links
 * followed by one line per instruction. Instructions and referrers are written as %n, parameters
 * and free variables by position, and other values by name or constant value, so the lines depend
 * on the body's shape and order and not on addresses. Key names a function together with its
 * declaration position, for pairing with the oracle.
 */
#include "gomodel/ssa/oracle/digest.h"

#include <unordered_map>

#include "gomodel/ast/schema.h"
#include "gomodel/ssa/instructions.h"
#include "gomodel/ssa/listing.h"
#include "gomodel/ssa/values.h"
#include "gomodel/types/constant/value.h"
#include "gomodel/types/object.h"
#include "gomodel/types/typestring.h"

namespace quarlo::gomodel::ssa::oracle {
namespace {

// NoPos prints as "-", and any other position as line:column without the file name, for example
// 10:2.
std::string linePosition(const token::FileSet& fset, token::Pos pos) {
  if (pos == token::NoPos) return "-";
  token::Position p = fset.PositionFor(pos, false);
  return std::to_string(p.Line) + ":" + std::to_string(p.Column);
}

std::string boolText(bool b) { return b ? "true" : "false"; }

// typeText is a type with its packages written by their paths.
std::string typeText(const types::Type* t) {
  // A null type prints as "-".
  return t == nullptr ? "-" : types::TypeString(t, types::Qualifier());
}

// Writes two lowercase hex digits per byte, high nibble first, so "\n" becomes "0a". Strings
// therefore never carry spaces or line breaks into a digest line.
std::string hexBytes(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() * 2);
  for (unsigned char c : s) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// exactNumber writes an integer or float value as an integer or a fraction.
std::string exactNumber(const types::constant::Value& v) {
  // Integers print in decimal; other values print as the rational's text, for example 0.5 as 1/2.
  if (v.kind() == types::constant::Kind::Int) return v.Int().get_str();
  return v.Rat().get_str();
}

std::string constText(const Const& c) {
  const types::constant::Value* v = c.Value;
  // A Const without a value stands for a zero value and prints as "zero".
  if (v == nullptr) return "zero";
  using types::constant::Kind;
  switch (v->kind()) {
    case Kind::Bool:
      return "bool:" + boolText(v->BoolVal());
    case Kind::String:
      return "string:" + hexBytes(v->StringVal());
    case Kind::Int:
      return "int:" + exactNumber(*v);
    case Kind::Float:
      return "float:" + exactNumber(*v);
    case Kind::Complex:
      // The real and imaginary parts print exactly, for example complex:(1 + 1/2i).
      return "complex:(" + exactNumber(*v->Real()) + " + " + exactNumber(*v->Imag()) + "i)";
    default:
      return "unknown";
  }
}

class digester {
 public:
  // Numbering follows the same block and listing order in which Run emits instructions. So %n
  // names the n-th instruction line of the digest, counting from 0.
  digester(const Function& fn, const token::FileSet& fset) : fn_(fn), fset_(fset), listing_(fn) {
    int n = 0;
    for (const BasicBlock* b : fn.Blocks) {
      for (const Instruction* instr : listing_.Instrs(*b)) index_[instr] = n++;
    }
  }

  std::vector<std::string> Run();

 private:
  // Each line is built in line_ and flushed here, so every emitting method must finish by calling
  // this.
  void end() {
    lines_.push_back(line_);
    line_.clear();
  }
  void header();
  void block(const BasicBlock& b);
  void blockList(BlockList list);
  void refs(const std::vector<const Instruction*>& list);
  void instr(const Instruction& instr);
  void details(const Instruction& instr);
  void operand(const Value* v);
  std::string object(const types::Object* obj) const;

  const Function& fn_;
  const token::FileSet& fset_;
  // listing_ has the body as go/ssa lists it, which the digest mirrors.
  Listing listing_;
  // Maps each instruction to its listing number; lookups of instructions outside this function
  // find nothing.
  std::unordered_map<const Instruction*, int> index_;
  std::vector<std::string> lines_;
  std::string line_;
  // A buffer reused for Operands and cleared before each instruction.
  std::vector<const Value*> operands_;
};

std::vector<std::string> digester::Run() {
  header();
  for (const BasicBlock* b : fn_.Blocks) {
    block(*b);
    for (const Instruction* i : listing_.Instrs(*b)) instr(*i);
  }
  return std::move(lines_);
}

void digester::header() {
  line_ = "synthetic " + std::string(fn_.Synthetic) + " parent " +
          (fn_.Parent() != nullptr ? std::string(fn_.Parent()->String()) : "-");
  end();
  // The parameters of an instantiation wrapper come from a signature that
  // go/ssa shares among generic functions of identical signatures; their
  // names and positions depend on the order of building (see the oracle).
  bool shared = fn_.Synthetic.starts_with("instantiation wrapper");
  for (size_t i = 0; i < fn_.Params.size(); ++i) {
    const Parameter* p = fn_.Params[i];
    std::string name = shared ? "*" : std::string(p->Name());
    std::string pos = shared ? "*" : linePosition(fset_, p->Pos());
    line_ = "param " + std::to_string(i) + " " + name + " " + typeText(p->Type()) + " @" + pos +
            " refs";
    refs(listing_.Referrers(*p));
    end();
  }
  for (size_t i = 0; i < fn_.FreeVars().size(); ++i) {
    line_ = "freevar " + std::to_string(i) + " " + std::string(fn_.FreeVars()[i]->Name()) + " " +
            typeText(fn_.FreeVars()[i]->Type()) + " refs";
    refs(listing_.Referrers(*fn_.FreeVars()[i]));
    end();
  }
  for (const Function* anon : fn_.AnonFuncs()) {
    line_ = "anon " + std::string(anon->Name()) + " refs";
    refs(listing_.Referrers(*anon));
    end();
  }
  line_ = "locals";
  // Locals are written by listing number, for example "locals %0 %3".
  for (const Alloc* l : fn_.Locals()) line_ += " %" + std::to_string(index_[l]);
  end();
  if (fn_.Recover() != nullptr) {
    // The recover block is written by its block index.
    line_ = "recover " + std::to_string(fn_.Recover()->Index);
    end();
  }
}

void digester::block(const BasicBlock& b) {
  line_ = "block " + std::to_string(b.Index) + " " + std::string(b.Comment) + " preds";
  blockList(b.Preds());
  line_ += " succs";
  blockList(b.Succs());
  // A block without an immediate dominator prints "idom -".
  line_ += " idom " + (b.Idom() != nullptr ? std::to_string(b.Idom()->Index) : "-");
  line_ += " dominees";
  blockList(b.Dominees());
  end();
}

void digester::blockList(BlockList list) {
  for (const BasicBlock* b : list) line_ += " " + std::to_string(b->Index);
}

void digester::refs(const std::vector<const Instruction*>& list) {
  for (const Instruction* r : list) {
    auto it = index_.find(r);
    // A referrer missing from this listing prints "?" instead of failing.
    line_ += it != index_.end() ? " %" + std::to_string(it->second) : " ?";
  }
}

void digester::instr(const Instruction& instr) {
  line_ = "  " + std::string(KindName(instr.kind()));
  operands_.clear();
  instr.Operands(operands_);
  for (const Value* v : operands_) {
    line_ += " ";
    operand(v);
  }
  details(instr);
  // Only instructions that yield a value get a type and a referrer list.
  if (const Value* v = instr.AsValue()) {
    line_ += " type=" + typeText(v->Type()) + " refs";
    refs(listing_.Referrers(*v));
  }
  end();
}

void digester::details(const Instruction& instr) {
  switch (instr.kind()) {
    case Kind::Alloc:
      line_ += " heap=" + boolText(static_cast<const Alloc&>(instr).Heap);
      break;
    case Kind::BinOp:
      line_ += " op=" + token::String(static_cast<const BinOp&>(instr).Op);
      break;
    case Kind::UnOp: {
      const auto& u = static_cast<const UnOp&>(instr);
      line_ += " op=" + token::String(u.Op) + " commaok=" + boolText(u.CommaOk);
      break;
    }
    case Kind::Call:
    case Kind::Go:
    case Kind::Defer:
      // Call, Go and Defer share the call part reached through CallOf.
      line_ += " invoke=" + boolText(CallOf(&instr)->IsInvoke());
      break;
    case Kind::Field:
      line_ += " field=" + std::to_string(static_cast<const Field&>(instr).Field);
      break;
    case Kind::FieldAddr:
      line_ += " field=" + std::to_string(static_cast<const FieldAddr&>(instr).Field);
      break;
    case Kind::Extract:
      line_ += " index=" + std::to_string(static_cast<const Extract&>(instr).Index);
      break;
    case Kind::Lookup:
      line_ += " commaok=" + boolText(static_cast<const Lookup&>(instr).CommaOk);
      break;
    case Kind::TypeAssert:
      line_ += " commaok=" + boolText(static_cast<const TypeAssert&>(instr).CommaOk);
      break;
    case Kind::Next:
      line_ += " string=" + boolText(static_cast<const Next&>(instr).IsString);
      break;
    case Kind::Select: {
      const auto& s = static_cast<const Select&>(instr);
      line_ += " blocking=" + boolText(s.Blocking);
      for (const SelectState& st : s.States) {
        // Writes one state per select case, with its direction and position.
        line_ += " state=" + std::to_string(st.Dir) + "@" + linePosition(fset_, st.Pos);
      }
      break;
    }
    case Kind::DebugRef: {
      const auto& d = static_cast<const DebugRef&>(instr);
      // Prints the expression's syntax kind and position, the object's name and position, and the
      // address flag. A null expression prints "-".
      line_ += " expr=" +
               (d.Expr != nullptr ? std::string(ast::KindName(d.Expr->kind())) + "@" +
                                        linePosition(fset_, d.Expr->Pos())
                                  : std::string("-")) +
               " obj=" + object(d.Object()) + " addr=" + boolText(d.IsAddr);
      break;
    }
    default:
      break;
  }
}

std::string digester::object(const types::Object* obj) const {
  if (obj == nullptr) return "-";
  return std::string(obj->Name()) + "@" + linePosition(fset_, obj->Pos());
}

void digester::operand(const Value* v) {
  if (v == nullptr) {
    line_ += "-";
    return;
  }
  // Parameters and free variables are named by their index in this function, functions and globals
  // by printed name, builtins by name, and constants by value. Anything else is treated as an
  // instruction and named by its listing number, or "?instr" when it is not in the listing.
  switch (v->kind()) {
    case Kind::Parameter:
      // A Parameter that is not one of this function's own prints "?param".
      for (size_t i = 0; i < fn_.Params.size(); ++i) {
        if (fn_.Params[i] == v) {
          line_ += "p" + std::to_string(i);
          return;
        }
      }
      line_ += "?param";
      return;
    case Kind::FreeVar:
      for (size_t i = 0; i < fn_.FreeVars().size(); ++i) {
        if (fn_.FreeVars()[i] == v) {
          line_ += "fv" + std::to_string(i);
          return;
        }
      }
      line_ += "?freevar";
      return;
    case Kind::Function:
      line_ += "fn:" + std::string(static_cast<const Function*>(v)->String());
      return;
    case Kind::Global:
      line_ += "g:" + static_cast<const Global*>(v)->String();
      return;
    case Kind::Builtin:
      line_ += "b:" + std::string(static_cast<const Builtin*>(v)->Name());
      return;
    case Kind::Const:
      line_ += "c:" + constText(*static_cast<const Const*>(v));
      return;
    default: {
      auto it = index_.find(v->AsInstruction());
      line_ += it != index_.end() ? "%" + std::to_string(it->second) : "?instr";
    }
  }
}

}  // namespace

// Produces the name, then file:line:column of the function's position, or "-" for NoPos, for
// example "F @f.go:3:6".
std::string Key(const Function& fn, const token::FileSet& fset) {
  std::string pos = "-";
  if (fn.Pos() != token::NoPos) {
    token::Position p = fset.PositionFor(fn.Pos(), false);
    pos = p.Filename + ":" + std::to_string(p.Line) + ":" + std::to_string(p.Column);
  }
  return std::string(fn.String()) + " @" + pos;
}

// Uses a fresh digester per call, so each Digest builds its own listing.
std::vector<std::string> Digest(const Function& fn, const token::FileSet& fset) {
  return digester(fn, fset).Run();
}

}  // namespace quarlo::gomodel::ssa::oracle
