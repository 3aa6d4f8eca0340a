// Reading the SSA sections of a snapshot into the C++ model of go/ssa.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "gomodel/arena/arena.h"
#include "gomodel/ast/ast.h"
#include "gomodel/packages/packages.h"
#include "gomodel/snapshot/input.h"
#include "gomodel/ssa/program.h"
#include "gomodel/types/graph.h"

namespace quarlo::gomodel::snapshot {

class TypesDecoder;

// SsaDecoder reads the SSA records of one snapshot, one section at a time,
// and builds the program. References between records are by index and are
// checked: the packages come first, then the declarations of all functions
// and globals, then the members, then the bodies, each body once. Within a
// body, operands and referrers may name instructions of later blocks; they
// are resolved when the body has been read.
class SsaDecoder {
 public:
  // With keepEncoded, the bodies are checked as they are read and kept in
  // their encoded form, to be read again one at a time (DecodeKeptBody).
  SsaDecoder(Input& in, arena::Arena& arena, TypesDecoder& typesDecoder,
             const types::TypeGraph& graph, bool keepEncoded)
      : in_(&in),
        arena_(&arena),
        moduleArena_(arena),
        typesDecoder_(typesDecoder),
        graph_(graph),
        keepEncoded_(keepEncoded) {}

  // Read reads one SSA section. syntax holds the trees of the syntax
  // sections read so far, packages the loaded packages.
  void Read(const std::vector<ast::File*>& syntax,
            const std::vector<std::unique_ptr<packages::Package>>& packages);

  // Finish hands over the program: nullptr when the stream had no SSA
  // records. Each loaded package that the records name is linked to its
  // SSA package as its record is read.
  std::unique_ptr<ssa::Program> Finish();

  // DecodeKeptBody reads the body of fn again from the bytes kept for it,
  // into arena. The stream may be gone; the trees, the type graph and the
  // program it was read with must not.
  base::errors::Error DecodeKeptBody(ssa::Function& fn, arena::Arena& arena);

  // SetSyntax names the trees that node references resolve against.
  void SetSyntax(const std::vector<ast::File*>* syntax) { syntax_ = syntax; }

 private:
  enum class Stage { Packages, Declarations, Members };

  void package(const std::vector<std::unique_ptr<packages::Package>>& packages);
  void functions();
  void globals();
  void members();
  void body();
  // decodeBody reads the rest of a body record into fn; decodeFrom does so
  // from bytes that stood at offset at of the stream.
  void decodeBody(ssa::Function* fn);
  base::errors::Error decodeFrom(ssa::Function& fn, std::string_view bytes, uint64_t at,
                                 arena::Arena& arena);
  void clearScratch();
  void member(ssa::Package* pkg);
  std::span<const ssa::MethodValue> methodSet();

  // The parts of a body.
  void params(ssa::Function* fn);
  void freeVars(ssa::Function* fn);
  void blocks(ssa::Function* fn);
  void instruction(ssa::BasicBlock* block);
  void valueInstruction(ssa::Register* reg);
  void debugRef(ssa::BasicBlock* block, token::Pos p);
  void call(ssa::CallCommon& call);
  void constants();
  void builtins();
  void anonFuncs(ssa::Function* fn);
  void resolve(ssa::Function* fn);
  void numberDomTree(ssa::Function* fn);

  // Primitives.
  uint64_t count(const char* what);
  uint64_t index(uint64_t limit, const char* what);
  std::string_view text();
  // label reads a text that many records repeat (a block's or a local's
  // comment, a parameter's name) and keeps one copy of each short one.
  std::string_view label();
  bool boolean();
  token::Pos pos();
  const ast::Node* node();
  const std::vector<const ast::Node*>& nodeTable(uint64_t tree);
  const types::Type* typeRef();
  const types::Object* objectRef();
  const types::Package* packageRef();
  ssa::Function* functionRef();
  template <typename T>
  T* make();

  // Operands and referrers are read as codes and patched in resolve().
  void operand(const ssa::Value** slot);
  ssa::ValueList operands();
  // operandValue is the value of an operand code of the body of fn; it
  // fails the read for a code that names no value.
  const ssa::Value* operandValue(const ssa::Function* fn, uint64_t code, uint64_t offset);
  // referrers reads the referrer list of the body's next value slot, the
  // one of value.
  void referrers(const ssa::Value* value);
  void resolveDebugRefs(ssa::Function* fn);
  void resolveReferrers(ssa::Function* fn);
  void instructionTable(ssa::Function* fn);
  void debugRefTable(ssa::Function* fn);

  bool isDeclared(const ssa::Function* fn) const;

  // operandFixup is an operand slot to resolve, which holds its code
  // meanwhile, and where the code was read.
  struct operandFixup {
    const ssa::Value** slot;
    uint64_t offset;
  };
  struct referrerEntry {
    uint64_t index;
    uint64_t offset;
  };
  // pendingDebugRef is a debug reference of the body being read, with its
  // operand code until resolveDebugRefs() resolves it.
  struct pendingDebugRef {
    ssa::DebugRefEntry entry;
    const types::Object* object = nullptr;
    uint64_t code = 0;
    uint64_t offset = 0;
    const ssa::Value* x = nullptr;
  };
  // kDebugPlace marks an entry of places_ that is a debug reference.
  static constexpr uint32_t kDebugPlace = 1u << 31;

  // The input and the arena being read with: the stream's and the module's,
  // but a body's own while one is read from its kept bytes.
  Input* in_;
  arena::Arena* arena_;
  arena::Arena& moduleArena_;
  TypesDecoder& typesDecoder_;
  const types::TypeGraph& graph_;
  bool keepEncoded_;
  // Where the bodies are checked when they are kept encoded.
  arena::Arena scratch_;
  const std::vector<ast::File*>* syntax_ = nullptr;

  std::unique_ptr<ssa::Program> program_;
  std::vector<ssa::Package*> packages_;
  std::vector<ssa::Function*> functions_;
  std::vector<ssa::Global*> globals_;
  std::vector<bool> hasBody_;
  std::vector<bool> membersRead_;
  Stage stage_ = Stage::Packages;
  bool sawFunctions_ = false;
  bool sawGlobals_ = false;
  token::Pos prevPos_ = token::NoPos;

  // The labels met so far. Block comments ("for.body"), comments of locals
  // and names of parameters come from a small vocabulary; on golang.org/x/tools
  // they are 120 thousand copies of a few thousand texts.
  static constexpr size_t kLabelBytes = 32;
  std::unordered_set<std::string_view> labels_;

  // sharedConst is the one constant operand of its type and value in the
  // body being read.
  const ssa::Const* sharedConst(const types::Type* type, const types::constant::Value* value);
  struct constKeyHash {
    size_t operator()(const std::pair<const types::Type*, const types::constant::Value*>& k) const {
      return std::hash<const void*>()(k.first) * 31 + std::hash<const void*>()(k.second);
    }
  };
  std::unordered_map<std::pair<const types::Type*, const types::constant::Value*>,
                     const ssa::Const*, constKeyHash>
      sharedConsts_;

  // The node tables (preorder) of the trees that references named last,
  // the most recent first.
  struct nodeTableEntry {
    uint64_t tree = 0;
    std::vector<const ast::Node*> nodes;
  };
  static constexpr size_t kNodeTables = 8;
  std::vector<nodeTableEntry> nodeTables_;

  // The tables of the body being read.
  ssa::BodyTables* tables_ = nullptr;

  // Scratch state of the body being read, kept between bodies.
  // instrs_ are the instructions that run; places_ maps the snapshot's
  // numbering of all instructions to an index into instrs_, or to
  // kDebugPlace and an index into debugRefs_.
  std::vector<ssa::Instruction*> instrs_;
  std::vector<uint32_t> places_;
  std::vector<pendingDebugRef> debugRefs_;
  // The values and objects of debug references that have no index of
  // their own in the body, one of each.
  std::vector<const ssa::Value*> debugValues_;
  std::unordered_map<const ssa::Value*, uint32_t> debugValueIndex_;
  std::vector<const types::Object*> debugObjects_;
  std::unordered_map<const types::Object*, uint32_t> debugObjectIndex_;
  std::vector<const ssa::Alloc*> locals_;
  std::vector<ssa::BasicBlock*> blocks_;
  std::vector<const ssa::Const*> consts_;
  std::vector<ssa::Builtin*> builtins_;
  std::vector<operandFixup> operandFixups_;
  // The referrers of the body's value slots, in the order read, and where
  // the list of each slot starts.
  std::vector<referrerEntry> referrers_;
  std::vector<uint32_t> referrerStarts_;
  // The value of each slot.
  std::vector<const ssa::Value*> slotValues_;
  // The edges of the body's blocks (see BasicBlock::edgeStart_).
  std::vector<uint32_t> blockEdges_;
};

}  // namespace quarlo::gomodel::snapshot
