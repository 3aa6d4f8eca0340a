/*
 * Decodes the SSA sections of a snapshot into an ssa::Program whose packages, functions, globals
 * and bodies point into the syntax trees and type graph already read. Read takes one record per
 * call and checks their order: package records first, then one functions record and one globals
 * record, then members and bodies in any order. A body is read in two passes. Instructions,
 * operands and referrers are first gathered as codes and indices in per-body scratch tables.
 * resolve then turns them into pointers and compact arena tables once every value the body can
 * name is known. A body may instead be kept encoded: it is checked once when read, then decoded
 * again through DecodeKeptBody, which swaps in its own input and arena for the call.
 */
#include "gomodel/snapshot/ssa_decoder.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#include "gomodel/ast/schema.h"
#include "gomodel/ast/walk.h"
#include "gomodel/snapshot/types_decoder.h"
#include "gomodel/ssa/instructions.h"
#include "gomodel/types/object.h"
#include "gomodel/types/signature.h"

namespace quarlo::gomodel::snapshot {
namespace {

// The record kinds, member kinds and operand tags of the SSA sections
// (frontend/snapshot/ssa_format.go).
constexpr uint64_t kRecordPackage = 1;
constexpr uint64_t kRecordFunctions = 2;
constexpr uint64_t kRecordGlobals = 3;
constexpr uint64_t kRecordMembers = 4;
constexpr uint64_t kRecordBody = 5;

constexpr uint64_t kMemberFunction = 1;
constexpr uint64_t kMemberGlobal = 2;
constexpr uint64_t kMemberConst = 3;
constexpr uint64_t kMemberType = 4;

constexpr uint64_t kOperandNil = 0;
constexpr uint64_t kOperandInstr = 1;
constexpr uint64_t kOperandParameter = 2;
constexpr uint64_t kOperandFreeVar = 3;
constexpr uint64_t kOperandFunction = 4;
constexpr uint64_t kOperandGlobal = 5;
constexpr uint64_t kOperandConst = 6;
constexpr uint64_t kOperandBuiltin = 7;
// An operand code keeps its tag in the low three bits and its index above them, so the eight tags
// 0..7 above fill the tag space.
constexpr int kOperandTagBits = 3;

// arrayOf copies items into an arena array.
template <typename T>
std::span<const T> arrayOf(arena::Arena& arena, const std::vector<T>& items) {
  T* data = arena.NewArray<T>(items.size());
  for (size_t i = 0; i < items.size(); ++i) data[i] = items[i];
  return {data, items.size()};
}

// clearEmptying empties v, and gives its memory back when an unusually
// large body or tree left it big. The scratch space stays to the end of the
// read, when the model is largest: keeping 32 KiB a table rather than 256
// lowers the peak by 0.6 MB on golang.org/x/tools, 0.3 MB on spf13/cobra.
template <typename T>
void clearEmptying(std::vector<T>& v) {
  // Capacity is measured in bytes, so the same limit holds for vectors of pointers and of wider
  // entries.
  constexpr size_t kKeptBytes = 32 << 10;
  if (v.capacity() * sizeof(T) > kKeptBytes) {
    // Swapping with a new vector is what gives the memory back; clear() alone keeps the capacity.
    std::vector<T>().swap(v);
  } else {
    v.clear();
  }
}

// clearEmptying empties m, and gives its buckets back when an unusually large
// body left many: clear() empties every bucket, and after the largest body
// of golang.org/x/tools (a quarter of a million debug references) the three
// tables' buckets cost more than half of the whole read's instructions,
// emptied again for each of the ten thousand bodies after it.
template <typename K, typename V, typename H>
void clearEmptying(std::unordered_map<K, V, H>& m) {
  constexpr size_t kKeptBuckets = 1 << 10;
  if (m.bucket_count() > kKeptBuckets) {
    // Swapping with a new map releases the buckets, which clear() keeps.
    std::unordered_map<K, V, H>().swap(m);
  } else {
    m.clear();
  }
}

// kMaxBodyInstructions bounds a body's instructions: a debug reference
// keeps the index of its value's instruction beside two tag bits
// (DebugRefEntry::x_).
constexpr size_t kMaxBodyInstructions = size_t{1} << 30;

// A decoded function's syntax node must be one of these kinds, else functions() fails the input.
bool isFunctionSyntax(ast::NodeKind kind) {
  return kind == ast::NodeKind::FuncDecl || kind == ast::NodeKind::FuncLit ||
         kind == ast::NodeKind::RangeStmt;
}

}  // namespace

void SsaDecoder::Read(const std::vector<ast::File*>& syntax,
                      const std::vector<std::unique_ptr<packages::Package>>& packages) {
  // Kept for node(), which resolves the node references of later records against these trees.
  syntax_ = &syntax;
  if (program_ == nullptr) program_ = std::make_unique<ssa::Program>();
  // Positions are delta-coded from the previous one, so each record starts again from NoPos.
  prevPos_ = token::NoPos;
  uint64_t at = in_->Offset();
  uint64_t kind = in_->Uvarint();
  if (in_->Failed()) return;
  // Members and bodies name functions and globals by index, so both tables must be read before
  // either.
  bool declared = sawFunctions_ && sawGlobals_;
  switch (kind) {
    case kRecordPackage:
      if (stage_ != Stage::Packages) {
        in_->FailAt(at, "SSA package record after the declarations");
        return;
      }
      package(packages);
      return;
    case kRecordFunctions:
      if (sawFunctions_ || stage_ == Stage::Members) {
        in_->FailAt(at, "a second or late SSA functions record");
        return;
      }
      stage_ = Stage::Declarations;
      sawFunctions_ = true;
      functions();
      return;
    case kRecordGlobals:
      if (sawGlobals_ || stage_ == Stage::Members) {
        in_->FailAt(at, "a second or late SSA globals record");
        return;
      }
      stage_ = Stage::Declarations;
      sawGlobals_ = true;
      globals();
      return;
    case kRecordMembers:
    case kRecordBody:
      if (!declared) {
        in_->FailAt(at, "SSA members or body before the declarations of functions and globals");
        return;
      }
      stage_ = Stage::Members;
      if (kind == kRecordMembers) {
        members();
      } else {
        body();
      }
      return;
    default:
      in_->FailAt(at, "unknown SSA record kind " + std::to_string(kind));
  }
}

std::unique_ptr<ssa::Program> SsaDecoder::Finish() { return std::move(program_); }

// Primitives.

uint64_t SsaDecoder::count(const char* what) { return in_->Count(what); }

uint64_t SsaDecoder::index(uint64_t limit, const char* what) { return in_->Index(limit, what); }

std::string_view SsaDecoder::text() {
  uint64_t n = count("text byte");
  return in_->Failed() ? std::string_view() : in_->Bytes(n, *arena_);
}

// Interns short strings such as register, parameter, block and builtin names, so repeats share one
// copy. A string longer than kLabelBytes is copied into the current arena without interning.
std::string_view SsaDecoder::label() {
  uint64_t n = count("text byte");
  if (in_->Failed()) return {};
  if (n > kLabelBytes) return in_->Bytes(n, *arena_);
  // n is at most kLabelBytes here, so the stack buffer holds it and the lookup needs no
  // allocation.
  char bytes[kLabelBytes];
  for (uint64_t i = 0; i < n && !in_->Failed(); ++i) bytes[i] = static_cast<char>(in_->Byte());
  if (in_->Failed()) return {};
  std::string_view read(bytes, n);
  auto it = labels_.find(read);
  if (it != labels_.end()) return *it;
  // Into the module's arena, whichever the body's is: the vocabulary is
  // kept for the bodies read again later.
  std::string_view copy = moduleArena_.CopyString(read);
  labels_.insert(copy);
  return copy;
}

bool SsaDecoder::boolean() {
  uint64_t at = in_->Offset();
  uint8_t b = in_->Byte();
  // Only 0 and 1 are accepted; any other byte fails the input and the call still returns false.
  if (b > 1) in_->FailAt(at, "bool byte " + std::to_string(b));
  return b == 1;
}

// A position is coded as v = zigzag(distance) + 1 from prevPos_, and v = 0 means NoPos without
// changing prevPos_. With prevPos_ at 100, v = 3 gives zigzag 2, distance +1 and position 101.
// With the same prevPos_, v = 4 gives zigzag 3, distance -2 and position 98.
token::Pos SsaDecoder::pos() {
  uint64_t at = in_->Offset();
  uint64_t v = in_->Uvarint();
  if (in_->Failed() || v == 0) return token::NoPos;
  uint64_t zigzag = v - 1;
  int64_t distance = static_cast<int64_t>(zigzag >> 1) ^ -static_cast<int64_t>(zigzag & 1);
  int64_t p = static_cast<int64_t>(prevPos_) + distance;
  // A position must fall in 1..INT_MAX; one outside fails the input and leaves prevPos_ as it was.
  if (distance > INT_MAX || distance < -static_cast<int64_t>(INT_MAX) || p < 1 || p > INT_MAX) {
    in_->FailAt(at, "position out of range");
    return token::NoPos;
  }
  prevPos_ = static_cast<token::Pos>(p);
  return prevPos_;
}

// A node is coded as its tree number plus one (0 for none), followed by its index in that tree's
// preorder walk as nodeTable lists it.
const ast::Node* SsaDecoder::node() {
  uint64_t at = in_->Offset();
  uint64_t file = in_->Uvarint();
  if (in_->Failed() || file == 0) return nullptr;
  if (file > syntax_->size()) {
    in_->FailAt(at, "syntax tree " + std::to_string(file - 1) + " out of range (" +
                        std::to_string(syntax_->size()) + " trees)");
    return nullptr;
  }
  const std::vector<const ast::Node*>& table = nodeTable(file - 1);
  uint64_t i = index(table.size(), "syntax node");
  return in_->Failed() ? nullptr : table[i];
}

const std::vector<const ast::Node*>& SsaDecoder::nodeTable(uint64_t tree) {
  // A linear search is enough: the cache never holds more than kNodeTables entries.
  auto hit = std::find_if(nodeTables_.begin(), nodeTables_.end(),
                          [tree](const nodeTableEntry& e) { return e.tree == tree; });
  if (hit == nodeTables_.end()) {
    // A body names the nodes of its own file and rarely of another, and the
    // bodies come package by package: a few recent tables serve them all,
    // where keeping one for every tree would hold a pointer per node of the
    // module.
    if (nodeTables_.size() < kNodeTables) {
      nodeTables_.emplace_back();
    } else {
      // A large tree's table goes with it rather than staying to the end
      // as the next tree's spare capacity (2 MB on golang.org/x/tools).
      clearEmptying(nodeTables_.back().nodes);
    }
    hit = std::prev(nodeTables_.end());
    hit->tree = tree;
    std::vector<const ast::Node*>& nodes = hit->nodes;
    // The table lists the tree's nodes in preorder, so the node index read by node() is a position
    // in that walk.
    ast::Preorder((*syntax_)[tree], [&nodes](const ast::Node* n) { nodes.push_back(n); });
  }
  // The most recent first, so that the last is the one to evict.
  std::rotate(nodeTables_.begin(), hit, std::next(hit));
  return nodeTables_.front().nodes;
}

// Type graph references are one-based, with 0 for null. With three types, codes 0..3 are accepted,
// and code 2 names Types[1].
const types::Type* SsaDecoder::typeRef() {
  uint64_t ref = index(graph_.Types.size() + 1, "type reference");
  return ref == 0 ? nullptr : graph_.Types[ref - 1];
}

const types::Object* SsaDecoder::objectRef() {
  uint64_t ref = index(graph_.Objects.size() + 1, "object reference");
  return ref == 0 ? nullptr : graph_.Objects[ref - 1];
}

const types::Package* SsaDecoder::packageRef() {
  uint64_t ref = index(graph_.Packages.size() + 1, "types package reference");
  return ref == 0 ? nullptr : graph_.Packages[ref - 1];
}

// Unlike the type graph references, a function index is zero-based and has no null.
ssa::Function* SsaDecoder::functionRef() {
  uint64_t i = index(functions_.size(), "function");
  return in_->Failed() ? nullptr : functions_[i];
}

template <typename T>
T* SsaDecoder::make() {
  // The object goes into the current arena_, which decodeFrom switches while it decodes a kept
  // body.
  return ssa::New<T>(*arena_);
}

bool SsaDecoder::isDeclared(const ssa::Function* fn) const {
  // Wrappers and instantiations share the object of the function they
  // stand for; the function itself is the source one or the one made from
  // type information.
  return fn->Synthetic.empty() || fn->Synthetic.starts_with("from type information");
}

// Declarations.

void SsaDecoder::package(const std::vector<std::unique_ptr<packages::Package>>& packages) {
  uint64_t at = in_->Offset();
  // A loaded package is named one-based; 0 means the SSA package has no loaded package.
  uint64_t source = index(packages.size() + 1, "source package");
  const types::Package* typesPkg = packageRef();
  std::string_view path = text();
  std::string_view name = text();
  if (in_->Failed()) return;
  auto pkg = std::make_unique<ssa::Package>();
  pkg->Prog = program_.get();
  pkg->Pkg = typesPkg;
  pkg->Path = path;
  pkg->Name = name;
  if (source > 0) {
    packages::Package* p = packages[source - 1].get();
    // A loaded package may carry only one SSA package; a second fails the input.
    if (p->SsaPkg != nullptr) {
      in_->FailAt(at, "package " + p->ID + " has a second SSA package");
      return;
    }
    p->SsaPkg = pkg.get();
    pkg->Source = p;
  }
  // packages_ and membersRead_ grow together, so a package's index in one is its index in the
  // other.
  packages_.push_back(pkg.get());
  membersRead_.push_back(false);
  program_->Packages.push_back(std::move(pkg));
}

void SsaDecoder::functions() {
  uint64_t n = count("function");
  functions_.reserve(n);
  // hasBody_ is sized to the count so that body() can index it by function number. Read refuses a
  // second functions record, so the table is never resized.
  hasBody_.assign(n, false);
  for (uint64_t i = 0; i < n && !in_->Failed(); ++i) {
    auto* fn = make<ssa::Function>();
    fn->name_ = text();
    fn->string_ = text();
    fn->Synthetic = text();
    fn->pos_ = pos();
    uint64_t pkg = index(packages_.size() + 1, "function package");
    if (pkg > 0) fn->Pkg = packages_[pkg - 1];
    // An anonymous function comes after the function that encloses it.
    uint64_t parent = index(i + 1, "enclosing function");
    if (parent > 0) fn->parent_ = functions_[parent - 1];
    uint64_t at = in_->Offset();
    fn->syntax_ = node();
    if (fn->syntax_ != nullptr && !isFunctionSyntax(fn->syntax_->kind())) {
      in_->FailAt(at, "function syntax is a " + std::string(ast::KindName(fn->syntax_->kind())));
    }
    at = in_->Offset();
    const types::Type* sig = typeRef();
    if (sig != nullptr && sig->kind() != types::TypeKind::Signature) {
      in_->FailAt(at, "function type is not a signature");
    }
    // If a kind check above failed, the loop returns below before the function is kept, so the
    // cast is never seen through a kept function.
    fn->Signature = static_cast<const types::Signature*>(sig);
    fn->type_ = sig;
    at = in_->Offset();
    fn->object_ = objectRef();
    if (fn->object_ != nullptr && fn->object_->kind() != types::ObjectKind::Func) {
      in_->FailAt(at, "function object is not a func");
    }
    // A function with any fault is not appended, so functions_ holds only functions that were read
    // in full.
    if (in_->Failed()) return;
    functions_.push_back(fn);
    program_->Functions.push_back(fn);
    // try_emplace keeps the first declared function listed for an object; a later one with the
    // same object leaves the map unchanged.
    if (fn->object_ != nullptr && isDeclared(fn)) {
      program_->funcsByObject_.try_emplace(fn->object_, fn);
    }
  }
}

void SsaDecoder::globals() {
  uint64_t n = count("global");
  globals_.reserve(n);
  for (uint64_t i = 0; i < n && !in_->Failed(); ++i) {
    auto* g = make<ssa::Global>();
    g->name_ = text();
    g->pos_ = pos();
    uint64_t pkg = index(packages_.size() + 1, "global package");
    // The package is one-based, as for functions; 0 leaves Pkg unset.
    if (pkg > 0) g->Pkg = packages_[pkg - 1];
    g->type_ = typeRef();
    g->object_ = objectRef();
    if (in_->Failed()) return;
    globals_.push_back(g);
    program_->Globals.push_back(g);
  }
}

void SsaDecoder::members() {
  uint64_t at = in_->Offset();
  // Here the package is zero-based. Each package's member list may be read once, which
  // membersRead_ records.
  uint64_t p = index(packages_.size(), "member package");
  if (in_->Failed()) return;
  if (membersRead_[p]) {
    in_->FailAt(at, "second member list of package " + std::string(packages_[p]->Path));
    return;
  }
  membersRead_[p] = true;
  for (uint64_t n = count("member"), i = 0; i < n && !in_->Failed(); ++i) {
    member(packages_[p]);
  }
}

void SsaDecoder::member(ssa::Package* pkg) {
  uint64_t at = in_->Offset();
  // The kind is read first but checked only after the name and position, in the switch's default,
  // and the fault is reported at the member's start.
  uint64_t kind = in_->Uvarint();
  ssa::Member m;
  m.Name = text();
  m.Pos = pos();
  switch (kind) {
    case kMemberFunction:
      m.Token = token::Token::FUNC;
      m.Func = functionRef();
      break;
    case kMemberGlobal: {
      m.Token = token::Token::VAR;
      uint64_t g = index(globals_.size(), "member global");
      if (!in_->Failed()) m.Var = globals_[g];
      break;
    }
    case kMemberConst: {
      m.Token = token::Token::CONST;
      // A constant member gets its own Const rather than one from sharedConst, whose table lasts
      // only one body.
      auto* c = arena_->New<ssa::NamedConst>();
      c->Object = objectRef();
      c->Pkg = pkg;
      auto* value = make<ssa::Const>();
      value->type_ = typeRef();
      value->Value = typesDecoder_.ReadConstant();
      c->Value = value;
      m.Const = c;
      break;
    }
    case kMemberType: {
      m.Token = token::Token::TYPE;
      auto* t = arena_->New<ssa::Type>();
      t->Object = objectRef();
      t->Pkg = pkg;
      // Two method sets follow in this order: the type's, then its pointer's.
      t->MethodSet = methodSet();
      t->PointerMethodSet = methodSet();
      m.Type = t;
      break;
    }
    default:
      // The check on Failed keeps an earlier fault from being reported again as an unknown kind.
      if (!in_->Failed()) in_->FailAt(at, "unknown SSA member kind " + std::to_string(kind));
      return;
  }
  if (in_->Failed()) return;
  // Member names are unique within a package; emplace refuses a duplicate and the input fails.
  if (!pkg->Members.emplace(m.Name, m).second) {
    in_->FailAt(at, "member " + std::string(m.Name) + " listed twice");
  }
}

std::span<const ssa::MethodValue> SsaDecoder::methodSet() {
  uint64_t n = count("method");
  // The array is made for the full count, but on a fault the span comes back empty so that no
  // unread entry is used.
  auto* list = arena_->NewArray<ssa::MethodValue>(n);
  for (uint64_t i = 0; i < n && !in_->Failed(); ++i) {
    uint64_t at = in_->Offset();
    list[i].Method = objectRef();
    if (list[i].Method != nullptr && list[i].Method->kind() != types::ObjectKind::Func) {
      in_->FailAt(at, "method object is not a func");
    }
    list[i].Function = functionRef();
  }
  return {list, in_->Failed() ? 0 : n};
}

// Bodies.

void SsaDecoder::body() {
  uint64_t at = in_->Offset();
  // A body names its function zero-based, and each function may have only one body, as hasBody_
  // records.
  uint64_t i = index(functions_.size(), "function");
  if (in_->Failed()) return;
  if (hasBody_[i]) {
    in_->FailAt(at, "second body of " + std::string(functions_[i]->String()));
    return;
  }
  hasBody_[i] = true;
  ssa::Function* fn = functions_[i];
  if (!keepEncoded_) {
    decodeBody(fn);
    return;
  }
  at = in_->Offset();
  // A body record runs to the end of its section, so the rest of the input is its encoding.
  std::string_view encoded = in_->Bytes(in_->Remaining(), *arena_);
  if (in_->Failed()) return;
  // The body is read once now, so that its faults are found with the
  // stream's, into memory that is given back at once.
  in_->FailWith(decodeFrom(*fn, encoded, at, scratch_));
  // The checking pass built its tables in scratch_, so the function drops them before scratch_ is
  // reset. encodedAt_ keeps the stream offset, so faults found when the body is decoded again
  // point into the stream.
  fn->ClearBody();
  scratch_.Reset();
  fn->encodedBody_ = encoded;
  fn->encodedAt_ = at;
}

// Decodes a body kept by body() into the given arena. Faults are reported at their offsets in the
// original stream.
base::errors::Error SsaDecoder::DecodeKeptBody(ssa::Function& fn, arena::Arena& arena) {
  return decodeFrom(fn, fn.encodedBody_, fn.encodedAt_, arena);
}

base::errors::Error SsaDecoder::decodeFrom(ssa::Function& fn, std::string_view bytes, uint64_t at,
                                           arena::Arena& arena) {
  // The Input starts at the body's stream offset, so its faults point to where the bytes came
  // from.
  MemorySource source(bytes);
  Input body(source, at);
  body.EnterSection(bytes.size());
  // The decoder's input and arena, and the types decoder's input, are swapped for the body's and
  // restored afterward, so a kept body can be decoded after the stream itself is done.
  Input* stream = in_;
  arena::Arena* streamArena = arena_;
  in_ = &body;
  arena_ = &arena;
  typesDecoder_.SetInput(&body);
  // Positions are delta-coded within a body, so decoding starts from NoPos.
  prevPos_ = token::NoPos;
  decodeBody(&fn);
  body.LeaveSection();
  in_ = stream;
  arena_ = streamArena;
  typesDecoder_.SetInput(stream);
  // The body's fault is returned rather than set on the stream, and the caller decides what to do
  // with it.
  return body.Err();
}

void SsaDecoder::decodeBody(ssa::Function* fn) {
  // The body is read in its encoded order: parameters, free variables, blocks with their
  // instructions, the recover block, locals, constants, builtins and anonymous functions. Operands
  // read with the instructions may name constants, builtins and functions read only later, so they
  // stay as codes until resolve.
  clearScratch();
  // tables_ is set before the parameters are read, because freeVars and the later steps fill it.
  tables_ = make<ssa::BodyTables>();
  fn->tables_ = tables_;
  params(fn);
  freeVars(fn);
  blocks(fn);
  // One-based; 0 means the function has no recover block.
  uint64_t recover = index(blocks_.size() + 1, "recover block");
  if (recover > 0) tables_->recover_ = blocks_[recover - 1];
  locals_.clear();
  for (uint64_t n = count("local"), j = 0; j < n && !in_->Failed(); ++j) {
    uint64_t localAt = in_->Offset();
    // A local names a place in the body's instruction sequence. That place must be an Alloc that
    // runs, not a debug reference.
    uint64_t l = index(places_.size(), "local");
    if (in_->Failed()) break;
    const auto* alloc =
        (places_[l] & kDebugPlace) != 0 ? nullptr : ssa::As<ssa::Alloc>(instrs_[places_[l]]);
    if (alloc == nullptr) in_->FailAt(localAt, "a local is not an Alloc");
    locals_.push_back(alloc);
  }
  tables_->locals_ = arrayOf(*arena_, locals_);
  constants();
  builtins();
  anonFuncs(fn);
  // resolve needs every table complete, so any earlier fault stops the body here.
  if (in_->Failed()) return;
  resolve(fn);
  if (!in_->Failed()) numberDomTree(fn);
}

void SsaDecoder::clearScratch() {
  // Every per-body table is emptied, so indices read for one body never reach another body's
  // entries.
  clearEmptying(instrs_);
  clearEmptying(places_);
  clearEmptying(debugRefs_);
  clearEmptying(debugValues_);
  clearEmptying(debugValueIndex_);
  clearEmptying(debugObjects_);
  clearEmptying(debugObjectIndex_);
  clearEmptying(slotValues_);
  clearEmptying(blocks_);
  clearEmptying(consts_);
  clearEmptying(sharedConsts_);
  clearEmptying(builtins_);
  clearEmptying(operandFixups_);
  clearEmptying(referrers_);
  clearEmptying(referrerStarts_);
  clearEmptying(blockEdges_);
}

void SsaDecoder::params(ssa::Function* fn) {
  // Each parameter's referrers follow it, so parameters take the first referrer slots, in order,
  // before free variables and instruction values.
  uint64_t n = count("parameter");
  auto** list = arena_->NewArray<const ssa::Parameter*>(n);
  for (uint64_t i = 0; i < n && !in_->Failed(); ++i) {
    auto* p = make<ssa::Parameter>();
    p->name_ = label();
    p->type_ = typeRef();
    p->object_ = objectRef();
    p->pos_ = pos();
    // index_ is the parameter's position, which resolveDebugRefs uses to name it in a debug
    // reference.
    p->index_ = static_cast<uint32_t>(i);
    referrers(p);
    p->parent_ = fn;
    list[i] = p;
  }
  fn->Params = {list, in_->Failed() ? 0 : n};
}

void SsaDecoder::freeVars(ssa::Function* fn) {
  uint64_t n = count("free variable");
  auto** list = arena_->NewArray<const ssa::FreeVar*>(n);
  for (uint64_t i = 0; i < n && !in_->Failed(); ++i) {
    auto* fv = make<ssa::FreeVar>();
    fv->name_ = label();
    fv->type_ = typeRef();
    fv->pos_ = pos();
    // index_ is the free variable's position, used as for parameters by resolveDebugRefs.
    fv->index_ = static_cast<uint32_t>(i);
    referrers(fv);
    fv->parent_ = fn;
    list[i] = fv;
  }
  tables_->freeVars_ = {list, in_->Failed() ? 0 : n};
}

void SsaDecoder::blocks(ssa::Function* fn) {
  uint64_t n = count("block");
  if (in_->Failed()) return;
  // Block indices are stored as uint32_t in the edge lists, so the count must fit.
  if (n > UINT32_MAX) {
    in_->Fail(std::to_string(n) + " blocks in " + std::string(fn->String()));
    return;
  }
  // All blocks are made before any is read, so edge and dominee lists may name blocks that come
  // later in the function.
  auto* storage = arena_->NewArray<ssa::BasicBlock>(n);
  auto** list = arena_->NewArray<const ssa::BasicBlock*>(n);
  for (uint64_t i = 0; i < n; ++i) {
    storage[i].Index = static_cast<int>(i);
    storage[i].parent_ = fn;
    list[i] = &storage[i];
    blocks_.push_back(&storage[i]);
  }
  // blockList appends a list of block indices to blockEdges_.
  auto blockList = [this]() -> uint32_t {
    uint64_t count = this->count("block list");
    for (uint64_t i = 0; i < count && !in_->Failed(); ++i) {
      blockEdges_.push_back(static_cast<uint32_t>(index(blocks_.size(), "block")));
    }
    return in_->Failed() ? 0 : static_cast<uint32_t>(count);
  };
  for (uint64_t i = 0; i < n && !in_->Failed(); ++i) {
    ssa::BasicBlock* b = blocks_[i];
    b->Comment = label();
    if (blockEdges_.size() > UINT32_MAX) {
      in_->Fail(std::to_string(blockEdges_.size()) + " block edges in " +
                std::string(fn->String()));
      return;
    }
    // A block's edges are three consecutive lists in blockEdges_, starting at edgeStart_: preds_
    // entries, then succs_, then dominees_, each field being a count. A block starting at 10 with
    // 2 predecessors and 1 successor has its successor at 12 and its dominees from 13.
    b->edgeStart_ = static_cast<uint32_t>(blockEdges_.size());
    b->preds_ = blockList();
    b->succs_ = blockList();
    b->dominees_ = blockList();
    if (in_->Failed()) return;
    uint64_t count = this->count("instruction");
    // codeStart_ and debugStart_ are where the block begins in instrs_ and in debugRefs_; debugRef
    // combines the two to place each reference in its block.
    b->codeStart_ = static_cast<uint32_t>(instrs_.size());
    b->debugStart_ = static_cast<uint32_t>(debugRefs_.size());
    for (uint64_t j = 0; j < count && !in_->Failed(); ++j) {
      // places_ counts instructions and debug references alike, so the bound covers both.
      if (places_.size() >= kMaxBodyInstructions) {
        in_->Fail("more than " + std::to_string(kMaxBodyInstructions) + " instructions in " +
                  std::string(fn->String()));
        return;
      }
      instruction(b);
    }
    if (in_->Failed()) return;
  }
  // The edges are copied to the arena, while numberDomTree still reads blockEdges_, which stays
  // until the next body.
  auto* edges = arena_->NewArray<uint32_t>(blockEdges_.size());
  std::copy(blockEdges_.begin(), blockEdges_.end(), edges);
  tables_->edges_ = edges;
  fn->Blocks = {list, in_->Failed() ? 0 : n};
  if (!in_->Failed()) instructionTable(fn);
}

// instructionTable copies the body's instructions that run into one table,
// of which each block's Code is a part.
void SsaDecoder::instructionTable(ssa::Function* fn) {
  // instrs_ holds no debug references, so a block's codeStart_ indexes this table directly.
  auto** table = arena_->NewArray<const ssa::Instruction*>(instrs_.size());
  std::copy(instrs_.begin(), instrs_.end(), table);
  tables_->instrs_ = {table, instrs_.size()};
}

void SsaDecoder::valueInstruction(ssa::Register* reg) {
  // A value instruction's type and referrers come right after its kind and position, before its
  // own fields.
  reg->type_ = typeRef();
  referrers(reg);
}

// debugRef reads a debug reference into debugRefs_: its operand is resolved
// with the others, its place in its value's referrers with theirs.
void SsaDecoder::debugRef(ssa::BasicBlock* block, token::Pos p) {
  pendingDebugRef ref;
  // at_ is the reference's place in its block, counting instructions and debug references
  // together. After 3 instructions and 1 debug reference of the block, it is 4.
  ref.entry.at_ = static_cast<uint32_t>(instrs_.size() - block->codeStart_ + debugRefs_.size() -
                                        block->debugStart_);
  uint64_t exprAt = in_->Offset();
  ref.entry.expr_ = ast::As<ast::Expr>(node());
  if (in_->Failed()) return;
  if (ref.entry.expr_ == nullptr) {
    in_->FailAt(exprAt, "a debug reference without an expression");
    return;
  }
  // go/ssa gives a debug reference its expression's position, and so does
  // the model (Listing): one that the snapshot gives another is refused
  // rather than changed.
  if (p != ref.entry.expr_->Pos()) {
    in_->FailAt(exprAt, "a debug reference whose position is not its expression's");
    return;
  }
  ref.object = objectRef();
  // Bit 0 of object_ holds this flag; resolveDebugRefs later puts the object's index plus one
  // above it.
  if (boolean()) ref.entry.object_ = 1;
  ref.offset = in_->Offset();
  // The operand code is kept raw, because the value it names may not have been read yet.
  ref.code = in_->Uvarint();
  if (in_->Failed()) return;
  // kDebugPlace marks the place as a debug reference, so operands, locals and referrers that name
  // it can be told from instructions.
  places_.push_back(kDebugPlace | static_cast<uint32_t>(debugRefs_.size()));
  debugRefs_.push_back(ref);
}

void SsaDecoder::instruction(ssa::BasicBlock* block) {
  uint64_t at = in_->Offset();
  uint64_t kind = in_->Uvarint();
  if (in_->Failed()) return;
  // Kinds run from 1 to kLastInstructionKind; 0 and anything above fail before a position is read.
  if (kind == 0 || kind > static_cast<uint64_t>(ssa::kLastInstructionKind)) {
    in_->FailAt(at, "unknown instruction kind " + std::to_string(kind));
    return;
  }
  token::Pos p = pos();
  if (static_cast<ssa::Kind>(kind) == ssa::Kind::DebugRef) {
    debugRef(block, p);
    return;
  }
  ssa::Instruction* instr = nullptr;
  // begin makes the instruction and reads what a value instruction adds.
  auto begin = [&]<typename T>(T* /*tag*/) -> T* {
    T* made = make<T>();
    made->block_ = block;
    made->pos_ = p;
    if constexpr (std::is_base_of_v<ssa::Register, T>) valueInstruction(made);
    instr = made;
    return made;
  };
  auto readOp = [this]() {
    uint64_t opAt = in_->Offset();
    uint64_t op = in_->Uvarint();
    if (!in_->Failed() && op >= static_cast<uint64_t>(token::kTokenCount)) {
      in_->FailAt(opAt, "operator " + std::to_string(op) + " out of range");
    }
    return static_cast<token::Token>(in_->Failed() ? 0 : op);
  };
  auto readInt = [this](const char* what) {
    // The limit INT_MAX + 1 accepts 0..INT_MAX, so the cast to int cannot overflow.
    return static_cast<int>(index(static_cast<uint64_t>(INT_MAX) + 1, what));
  };
  using K = ssa::Kind;
  switch (static_cast<K>(kind)) {
    case K::Alloc: {
      auto* i = begin(static_cast<ssa::Alloc*>(nullptr));
      i->Comment = label();
      i->Heap = boolean();
      break;
    }
    case K::Phi: {
      auto* i = begin(static_cast<ssa::Phi*>(nullptr));
      i->Comment = label();
      i->Edges = operands();
      // A phi's edges pair one to one with its block's predecessors, which blocks() has already
      // counted.
      if (!in_->Failed() && i->Edges.size() != block->preds_) {
        in_->FailAt(at, "a phi with " + std::to_string(i->Edges.size()) + " edges in a block of " +
                            std::to_string(block->preds_) + " predecessors");
      }
      break;
    }
    case K::Call:
      call(begin(static_cast<ssa::Call*>(nullptr))->Call);
      break;
    case K::BinOp: {
      auto* i = begin(static_cast<ssa::BinOp*>(nullptr));
      i->Op = readOp();
      operand(&i->X);
      operand(&i->Y);
      break;
    }
    case K::UnOp: {
      auto* i = begin(static_cast<ssa::UnOp*>(nullptr));
      i->Op = readOp();
      operand(&i->X);
      i->CommaOk = boolean();
      break;
    }
    case K::ChangeType:
      operand(&begin(static_cast<ssa::ChangeType*>(nullptr))->X);
      break;
    case K::Convert:
      operand(&begin(static_cast<ssa::Convert*>(nullptr))->X);
      break;
    case K::MultiConvert:
      operand(&begin(static_cast<ssa::MultiConvert*>(nullptr))->X);
      break;
    case K::ChangeInterface:
      operand(&begin(static_cast<ssa::ChangeInterface*>(nullptr))->X);
      break;
    case K::SliceToArrayPointer:
      operand(&begin(static_cast<ssa::SliceToArrayPointer*>(nullptr))->X);
      break;
    case K::MakeInterface:
      operand(&begin(static_cast<ssa::MakeInterface*>(nullptr))->X);
      break;
    case K::MakeClosure: {
      auto* i = begin(static_cast<ssa::MakeClosure*>(nullptr));
      operand(&i->Fn);
      i->Bindings = operands();
      break;
    }
    case K::MakeMap:
      operand(&begin(static_cast<ssa::MakeMap*>(nullptr))->Reserve);
      break;
    case K::MakeChan:
      operand(&begin(static_cast<ssa::MakeChan*>(nullptr))->Size);
      break;
    case K::MakeSlice: {
      auto* i = begin(static_cast<ssa::MakeSlice*>(nullptr));
      operand(&i->Len);
      operand(&i->Cap);
      break;
    }
    case K::Slice: {
      auto* i = begin(static_cast<ssa::Slice*>(nullptr));
      operand(&i->X);
      operand(&i->Low);
      operand(&i->High);
      operand(&i->Max);
      break;
    }
    case K::FieldAddr: {
      auto* i = begin(static_cast<ssa::FieldAddr*>(nullptr));
      operand(&i->X);
      i->Field = readInt("field index");
      break;
    }
    case K::Field: {
      auto* i = begin(static_cast<ssa::Field*>(nullptr));
      operand(&i->X);
      i->Field = readInt("field index");
      break;
    }
    case K::IndexAddr: {
      auto* i = begin(static_cast<ssa::IndexAddr*>(nullptr));
      operand(&i->X);
      operand(&i->Index);
      break;
    }
    case K::Index: {
      auto* i = begin(static_cast<ssa::Index*>(nullptr));
      operand(&i->X);
      operand(&i->Index);
      break;
    }
    case K::Lookup: {
      auto* i = begin(static_cast<ssa::Lookup*>(nullptr));
      operand(&i->X);
      operand(&i->Index);
      i->CommaOk = boolean();
      break;
    }
    case K::Select: {
      auto* i = begin(static_cast<ssa::Select*>(nullptr));
      uint64_t n = count("select state");
      auto* states = arena_->NewArray<ssa::SelectState>(n);
      for (uint64_t s = 0; s < n && !in_->Failed(); ++s) {
        uint64_t dirAt = in_->Offset();
        uint64_t dir = in_->Uvarint();
        if (!in_->Failed() && dir != 1 && dir != 2) {
          in_->FailAt(dirAt, "select direction " + std::to_string(dir));
        }
        states[s].Dir = static_cast<int>(dir);
        operand(&states[s].Chan);
        operand(&states[s].Send);
        states[s].Pos = pos();
        uint64_t nodeAt = in_->Offset();
        states[s].DebugNode = node();
        const ast::Node* dn = states[s].DebugNode;
        // A select state's syntax, when present, must be a send statement or a unary expression.
        if (dn != nullptr && dn->kind() != ast::NodeKind::SendStmt &&
            dn->kind() != ast::NodeKind::UnaryExpr) {
          in_->FailAt(nodeAt, "select state syntax is a " + std::string(ast::KindName(dn->kind())));
        }
      }
      i->States = {states, in_->Failed() ? 0 : n};
      i->Blocking = boolean();
      break;
    }
    case K::Range:
      operand(&begin(static_cast<ssa::Range*>(nullptr))->X);
      break;
    case K::Next: {
      auto* i = begin(static_cast<ssa::Next*>(nullptr));
      operand(&i->Iter);
      i->IsString = boolean();
      break;
    }
    case K::TypeAssert: {
      auto* i = begin(static_cast<ssa::TypeAssert*>(nullptr));
      operand(&i->X);
      i->AssertedType = typeRef();
      i->CommaOk = boolean();
      break;
    }
    case K::Extract: {
      auto* i = begin(static_cast<ssa::Extract*>(nullptr));
      operand(&i->Tuple);
      i->Index = readInt("tuple index");
      break;
    }
    case K::Jump:
      begin(static_cast<ssa::Jump*>(nullptr));
      break;
    case K::If:
      operand(&begin(static_cast<ssa::If*>(nullptr))->Cond);
      break;
    case K::Return:
      begin(static_cast<ssa::Return*>(nullptr))->Results = operands();
      break;
    case K::RunDefers:
      begin(static_cast<ssa::RunDefers*>(nullptr));
      break;
    case K::Panic:
      operand(&begin(static_cast<ssa::Panic*>(nullptr))->X);
      break;
    case K::Go:
      call(begin(static_cast<ssa::Go*>(nullptr))->Call);
      break;
    case K::Defer: {
      auto* i = begin(static_cast<ssa::Defer*>(nullptr));
      call(i->Call);
      operand(&i->DeferStack);
      break;
    }
    case K::Send: {
      auto* i = begin(static_cast<ssa::Send*>(nullptr));
      operand(&i->Chan);
      operand(&i->X);
      break;
    }
    case K::Store: {
      auto* i = begin(static_cast<ssa::Store*>(nullptr));
      operand(&i->Addr);
      operand(&i->Val);
      break;
    }
    case K::MapUpdate: {
      auto* i = begin(static_cast<ssa::MapUpdate*>(nullptr));
      operand(&i->Map);
      operand(&i->Key);
      operand(&i->Value);
      break;
    }
    // Kinds within range that this switch does not list fail here; DebugRef has already been taken
    // above.
    default:
      in_->FailAt(at, "unknown instruction kind " + std::to_string(kind));
      return;
  }
  // The place is the index the instruction is about to take in instrs_, so it is recorded before
  // the push.
  places_.push_back(static_cast<uint32_t>(instrs_.size()));
  instrs_.push_back(instr);
}

void SsaDecoder::call(ssa::CallCommon& call) {
  // Method is read only for an invoke-mode call, and the call's position comes last, after its
  // arguments.
  operand(&call.Value);
  call.invoke_ = boolean();
  if (call.invoke_) {
    uint64_t at = in_->Offset();
    call.Method = objectRef();
    if (call.Method != nullptr && call.Method->kind() != types::ObjectKind::Func) {
      in_->FailAt(at, "invoked method is not a func");
    }
  }
  call.Args = operands();
  call.pos_ = pos();
}

void SsaDecoder::constants() {
  for (uint64_t n = count("constant"), i = 0; i < n && !in_->Failed(); ++i) {
    const types::Type* type = typeRef();
    // consts_ is indexed by operand code, so each entry keeps its place even when sharedConst
    // returns an object made for an earlier equal one.
    consts_.push_back(sharedConst(type, typesDecoder_.ReadConstant()));
  }
}

// go/ssa makes a constant operand per use, a sixth of the values of a
// module. A constant has no referrers, no parent and no position, and equal
// values are shared (ConstantPool), so the operands of one function with one
// type and one shared value are one object: only comparing operands by
// address could tell, and they are then equal constants. The table lives for
// one body, so that it never grows with the module.
const ssa::Const* SsaDecoder::sharedConst(const types::Type* type,
                                          const types::constant::Value* value) {
  // The key is the pair of pointers; the nullptr placeholder is replaced just below when the entry
  // is new.
  auto [it, added] = sharedConsts_.try_emplace({type, value}, nullptr);
  if (added) {
    auto* c = make<ssa::Const>();
    c->type_ = type;
    c->Value = value;
    it->second = c;
  }
  return it->second;
}

void SsaDecoder::builtins() {
  for (uint64_t n = count("builtin"), i = 0; i < n && !in_->Failed(); ++i) {
    // Builtins are not shared: each entry makes its own object, which operands name by its index
    // in builtins_.
    auto* b = make<ssa::Builtin>();
    b->name_ = label();
    b->type_ = typeRef();
    builtins_.push_back(b);
  }
}

void SsaDecoder::anonFuncs(ssa::Function* fn) {
  // Each function listed must have fn as its parent. Its index_ is its place in the list, and its
  // referrers, read here, take the slots after the instruction values.
  uint64_t n = count("anonymous function");
  auto** list = arena_->NewArray<const ssa::Function*>(n);
  for (uint64_t i = 0; i < n && !in_->Failed(); ++i) {
    uint64_t at = in_->Offset();
    ssa::Function* anon = functionRef();
    if (anon != nullptr && anon->parent_ != fn) {
      in_->FailAt(at, std::string(anon->String()) + " is not an anonymous function of " +
                          std::string(fn->String()));
    }
    if (anon != nullptr) {
      anon->index_ = static_cast<uint32_t>(i);
      referrers(anon);
    }
    list[i] = anon;
  }
  tables_->anonFuncs_ = {list, in_->Failed() ? 0 : n};
}

// Operands and referrers.

static_assert(sizeof(uintptr_t) >= sizeof(uint64_t), "an operand slot holds a code");

void SsaDecoder::operand(const ssa::Value** slot) {
  uint64_t at = in_->Offset();
  uint64_t code = in_->Uvarint();
  // The slot holds the code until resolve() puts the value there: a third
  // less scratch space, which the largest bodies need by the hundred
  // thousand operands.
  *slot =
      in_->Failed() ? nullptr : reinterpret_cast<const ssa::Value*>(static_cast<uintptr_t>(code));
  // The offset is kept so that a code that fails to resolve is reported where it was read.
  if (!in_->Failed()) operandFixups_.push_back({slot, at});
}

ssa::ValueList SsaDecoder::operands() {
  uint64_t n = count("operand");
  auto** list = arena_->NewArray<const ssa::Value*>(n);
  for (uint64_t i = 0; i < n && !in_->Failed(); ++i) operand(&list[i]);
  return {list, in_->Failed() ? 0 : n};
}

void SsaDecoder::referrers(const ssa::Value* value) {
  // Referrers are read as places in the body's instruction sequence and held until
  // resolveReferrers. referrerStarts_ and slotValues_ gain one entry per value, so slot s is the
  // s-th value read with referrers.
  uint64_t n = count("referrer");
  if (in_->Failed()) return;
  // Referrer positions are stored as uint32_t, so the body's total must fit.
  if (referrers_.size() + n > UINT32_MAX) {
    in_->Fail(std::to_string(referrers_.size() + n) + " referrers in one body");
    return;
  }
  referrerStarts_.push_back(static_cast<uint32_t>(referrers_.size()));
  slotValues_.push_back(value);
  for (uint64_t i = 0; i < n && !in_->Failed(); ++i) {
    uint64_t at = in_->Offset();
    uint64_t r = in_->Uvarint();
    if (!in_->Failed()) referrers_.push_back({r, at});
  }
}

const ssa::Value* SsaDecoder::operandValue(const ssa::Function* fn, uint64_t code,
                                           uint64_t offset) {
  // For example, code 19 has tag 19 & 7 = 3, a free variable, and index 19 >> 3 = 2.
  uint64_t tag = code & ((1u << kOperandTagBits) - 1);
  uint64_t i = code >> kOperandTagBits;
  auto outOfRange = [&](const char* what, size_t limit) {
    if (i < limit) return false;
    in_->FailAt(offset, std::string(what) + " operand " + std::to_string(i) + " out of range (" +
                            std::to_string(limit) + ")");
    return true;
  };
  switch (tag) {
    case kOperandNil:
      // A nil operand must be exactly code 0; a nil tag carrying an index fails.
      if (i != 0) in_->FailAt(offset, "operand code " + std::to_string(code));
      return nullptr;
    case kOperandInstr: {
      if (outOfRange("instruction", places_.size())) return nullptr;
      uint32_t place = places_[i];
      // An instruction operand must name an instruction that runs and defines a value; naming a
      // debug reference or a value-less instruction fails.
      const ssa::Value* v = (place & kDebugPlace) != 0 ? nullptr : instrs_[place]->AsValue();
      if (v == nullptr) {
        ssa::Kind kind = (place & kDebugPlace) != 0 ? ssa::Kind::DebugRef : instrs_[place]->kind();
        in_->FailAt(offset, "operand names a " + std::string(ssa::KindName(kind)) +
                                ", which defines no value");
      }
      return v;
    }
    case kOperandParameter:
      return outOfRange("parameter", fn->Params.size()) ? nullptr : fn->Params[i];
    case kOperandFreeVar:
      return outOfRange("free variable", fn->FreeVars().size()) ? nullptr : fn->FreeVars()[i];
    case kOperandFunction:
      return outOfRange("function", functions_.size()) ? nullptr : functions_[i];
    case kOperandGlobal:
      return outOfRange("global", globals_.size()) ? nullptr : globals_[i];
    case kOperandConst:
      return outOfRange("constant", consts_.size()) ? nullptr : consts_[i];
    case kOperandBuiltin:
      return outOfRange("builtin", builtins_.size()) ? nullptr : builtins_[i];
  }
  return nullptr;
}

void SsaDecoder::resolve(ssa::Function* fn) {
  // Operand slots are filled first, since the debug references and referrers below compare
  // resolved values.
  for (const operandFixup& f : operandFixups_) {
    uint64_t code = reinterpret_cast<uintptr_t>(*f.slot);
    *f.slot = operandValue(fn, code, f.offset);
    if (in_->Failed()) return;
  }
  uint32_t num = 0;
  for (ssa::Instruction* instr : instrs_) {
    // Registers are numbered from 0 in instrs_ order, skipping instructions that are not
    // registers; registers_ keeps the count.
    if (ssa::IsRegisterKind(instr->kind())) static_cast<ssa::Register*>(instr)->index_ = num++;
  }
  tables_->registers_ = num;
  // Debug references are resolved before referrers, because resolveReferrers matches each debug
  // referrer against its resolved value.
  resolveDebugRefs(fn);
  if (!in_->Failed()) resolveReferrers(fn);
  if (!in_->Failed()) debugRefTable(fn);
}

// resolveDebugRefs resolves the values of the body's debug references and
// says where each is: an index into instrs_, Params or FreeVars, else one
// into debugValues_.
void SsaDecoder::resolveDebugRefs(ssa::Function* fn) {
  for (pendingDebugRef& ref : debugRefs_) {
    ref.x = operandValue(fn, ref.code, ref.offset);
    if (in_->Failed()) return;
    uint32_t index = 0;
    uint32_t tag = ssa::DebugRefEntry::kOther;
    if (ref.x != nullptr && ssa::IsRegisterKind(ref.x->kind())) {
      tag = ssa::DebugRefEntry::kInstr;
      // A register is reached through an instruction operand, so the code's index is a place, and
      // places_ maps it to the instruction's index in instrs_.
      index = places_[ref.code >> kOperandTagBits];
    } else if (ref.x != nullptr && ref.x->kind() == ssa::Kind::Parameter) {
      tag = ssa::DebugRefEntry::kParam;
      index = ref.x->index_;
    } else if (ref.x != nullptr && ref.x->kind() == ssa::Kind::FreeVar) {
      tag = ssa::DebugRefEntry::kFreeVar;
      index = ref.x->index_;
    } else {
      // Any other value, nil included, is listed once in debugValues_ and named by its index
      // there.
      auto [it, added] = debugValueIndex_.try_emplace(ref.x, debugValues_.size());
      if (added) debugValues_.push_back(ref.x);
      index = it->second;
    }
    // The index and tag share x_. Index 5 with tag t is stored as 5 << kTagBits | t.
    ref.entry.x_ = index << ssa::DebugRefEntry::kTagBits | tag;
    if (ref.object != nullptr) {
      auto [it, added] = debugObjectIndex_.try_emplace(ref.object, debugObjects_.size());
      if (added) debugObjects_.push_back(ref.object);
      // The first object in debugObjects_ is stored as 1 in the upper bits, so 0 there means no
      // object; bit 0 keeps the flag read by debugRef.
      ref.entry.object_ |= (it->second + 1) << 1;
    }
  }
}

// resolveReferrers checks the referrers read for the body and moves them
// into the function's tables: the instructions that run by their indices in
// its instruction table, each debug reference as its place in the list.
void SsaDecoder::resolveReferrers(ssa::Function* fn) {
  size_t slots = referrerStarts_.size();
  // starts needs slots + 1 entries of uint32_t, so the slot count must stay below UINT32_MAX.
  if (slots >= UINT32_MAX) {
    in_->Fail(std::to_string(slots) + " values in " + std::string(fn->String()));
    return;
  }
  size_t code = 0;
  // A first pass checks every referrer and counts the ones that are instructions, which sizes
  // indices exactly.
  for (const referrerEntry& r : referrers_) {
    if (r.index >= places_.size()) {
      in_->FailAt(r.offset, "referrer " + std::to_string(r.index) + " out of range (" +
                                std::to_string(places_.size()) + " instructions)");
      return;
    }
    if ((places_[r.index] & kDebugPlace) == 0) ++code;
  }
  auto* indices = arena_->NewArray<uint32_t>(code);
  auto* starts = arena_->NewArray<uint32_t>(slots + 1);
  uint32_t n = 0;
  // starts[s] is where slot s begins in indices, and starts[s + 1] is where it ends; debug
  // references are left out of indices. For example, a value whose referrers are an instruction, a
  // debug reference and another instruction gets the two instructions in indices, and the debug
  // reference's referrerAt_ is 1.
  for (size_t s = 0; s < slots; ++s) {
    starts[s] = n;
    size_t begin = referrerStarts_[s];
    size_t end = s + 1 < slots ? referrerStarts_[s + 1] : referrers_.size();
    for (size_t i = begin; i < end; ++i) {
      const referrerEntry& r = referrers_[i];
      uint32_t place = places_[r.index];
      if ((place & kDebugPlace) == 0) {
        indices[n++] = place;
        continue;
      }
      pendingDebugRef& ref = debugRefs_[place & ~kDebugPlace];
      // The debug reference must refer to this very value and be listed only once; kNoReferrer
      // marks one that has not yet been placed.
      if (ref.x != slotValues_[s] || ref.entry.referrerAt_ != ssa::DebugRefEntry::kNoReferrer) {
        in_->FailAt(r.offset, "referrer " + std::to_string(r.index) +
                                  " is a debug reference to another value, or listed twice");
        return;
      }
      ref.entry.referrerAt_ = static_cast<uint32_t>(i - begin);
    }
  }
  starts[slots] = n;
  tables_->referrerStarts_ = starts;
  tables_->referrers_ = indices;
  tables_->referrerSlots_ = static_cast<uint32_t>(slots);
}

// debugRefTable copies the body's debug references, and the values and
// objects they name, into the function's tables.
void SsaDecoder::debugRefTable(ssa::Function* fn) {
  auto* refs = arena_->NewArray<ssa::DebugRefEntry>(debugRefs_.size());
  for (size_t i = 0; i < debugRefs_.size(); ++i) refs[i] = debugRefs_[i].entry;
  tables_->debugRefs_ = {refs, debugRefs_.size()};
  auto** values = arena_->NewArray<const ssa::Value*>(debugValues_.size());
  std::copy(debugValues_.begin(), debugValues_.end(), values);
  tables_->debugValues_ = values;
  auto** objects = arena_->NewArray<const types::Object*>(debugObjects_.size());
  std::copy(debugObjects_.begin(), debugObjects_.end(), objects);
  tables_->debugObjects_ = objects;
}

void SsaDecoder::numberDomTree(ssa::Function* fn) {
  // The dominees of b, as indices into blocks_.
  auto dominees = [this](const ssa::BasicBlock* b) {
    // The dominees are the third of the block's three edge lists, after its predecessors and
    // successors.
    return std::span<const uint32_t>(blockEdges_)
        .subspan(b->edgeStart_ + b->preds_ + b->succs_, b->dominees_);
  };
  for (ssa::BasicBlock* b : blocks_) {
    for (uint32_t d : dominees(b)) {
      auto* child = blocks_[d];
      // A block may be named as a dominee only once. The entry block and the recover block are
      // roots, so neither may be named at all.
      if (child->idom_ != 0 || child->Index == 0 || child == fn->Recover()) {
        in_->Fail("block " + std::to_string(d) + " of " + std::string(fn->String()) +
                  " has two immediate dominators");
        return;
      }
      // idom_ is the dominator's index plus one, which leaves 0 for the roots; a child of block 0
      // gets 1.
      child->idom_ = static_cast<uint32_t>(b->Index) + 1;
    }
  }
  // Depth-first numbering, iterative so that a deep tree cannot exhaust
  // the stack; go/ssa numbers the entry's tree and then the recover block's.
  std::vector<bool> seen(blocks_.size(), false);
  std::vector<std::pair<ssa::BasicBlock*, size_t>> stack;
  int pre = 0;
  int post = 0;
  auto number = [&](ssa::BasicBlock* root) {
    seen[static_cast<size_t>(root->Index)] = true;
    root->pre_ = pre++;
    stack.push_back({root, 0});
    while (!stack.empty()) {
      // The bindings are taken again on each turn, because push_back may move the stack's elements
      // and leave older references dangling.
      auto& [b, next] = stack.back();
      if (next < b->dominees_) {
        auto* child = blocks_[dominees(b)[next++]];
        // seen keeps a block from being numbered twice.
        if (seen[static_cast<size_t>(child->Index)]) continue;
        seen[static_cast<size_t>(child->Index)] = true;
        child->pre_ = pre++;
        stack.push_back({child, 0});
      } else {
        b->post_ = post++;
        stack.pop_back();
      }
    }
  };
  if (!blocks_.empty()) number(blocks_[0]);
  // pre and post keep counting, so the recover block's tree is numbered after the entry's, if the
  // entry's walk did not reach it.
  if (fn->Recover() != nullptr && !seen[static_cast<size_t>(fn->Recover()->Index)]) {
    number(blocks_[static_cast<size_t>(fn->Recover()->Index)]);
  }
}

}  // namespace quarlo::gomodel::snapshot
