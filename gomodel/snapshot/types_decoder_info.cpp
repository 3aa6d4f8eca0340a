// The checks that follow a type graph section, and the type information
// sections.
#include <algorithm>
#include <climits>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "gomodel/ast/ast.h"
#include "gomodel/ast/schema.h"
#include "gomodel/snapshot/types_decoder.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/named.h"
#include "gomodel/types/signature.h"
#include "gomodel/types/typeset.h"
#include "gomodel/types/union.h"

namespace quarlo::gomodel::snapshot {
namespace {

namespace ty = types;

// literalParts lists the types that t is built of, for the search of type
// literals that contain themselves. Named and type parameter types end the
// search (a Named may refer to itself through its underlying type), and so
// do receivers (an interface method's receiver is the interface).
void literalParts(const ty::Type* t, std::vector<const ty::Type*>& out) {
  // Parameter and result tuples are listed as types in their own right, so a tuple made in this
  // section is coloured and searched like any other entry.
  auto addTuple = [&out](const ty::Tuple* tuple) { out.push_back(tuple); };
  switch (t->kind()) {
    case ty::TypeKind::Pointer:
      out.push_back(static_cast<const ty::Pointer*>(t)->Elem());
      break;
    case ty::TypeKind::Slice:
      out.push_back(static_cast<const ty::Slice*>(t)->Elem());
      break;
    case ty::TypeKind::Array:
      out.push_back(static_cast<const ty::Array*>(t)->Elem());
      break;
    case ty::TypeKind::Map:
      out.push_back(static_cast<const ty::Map*>(t)->Key());
      out.push_back(static_cast<const ty::Map*>(t)->Elem());
      break;
    case ty::TypeKind::Chan:
      out.push_back(static_cast<const ty::Chan*>(t)->Elem());
      break;
    case ty::TypeKind::Struct:
      for (const ty::Var* f : static_cast<const ty::Struct*>(t)->Fields()) out.push_back(f->Type());
      break;
    case ty::TypeKind::Tuple:
      for (const ty::Var* v : static_cast<const ty::Tuple*>(t)->Variables()) {
        out.push_back(v->Type());
      }
      break;
    case ty::TypeKind::Signature:
      addTuple(static_cast<const ty::Signature*>(t)->Params());
      addTuple(static_cast<const ty::Signature*>(t)->Results());
      break;
    case ty::TypeKind::Interface: {
      auto* iface = static_cast<const ty::Interface*>(t);
      for (int i = 0; i < iface->NumEmbeddeds(); ++i) out.push_back(iface->EmbeddedType(i));
      for (int i = 0; i < iface->NumExplicitMethods(); ++i) {
        out.push_back(iface->ExplicitMethod(i)->Type());
      }
      break;
    }
    case ty::TypeKind::Union:
      for (const ty::Term& term : static_cast<const ty::Union*>(t)->Terms()) {
        out.push_back(term.Type);
      }
      break;
    // An alias is followed through its right-hand side and its type arguments, so a literal that
    // reaches itself only by way of an alias is still found.
    case ty::TypeKind::Alias: {
      auto* alias = static_cast<const ty::Alias*>(t);
      out.push_back(alias->Rhs());
      for (const ty::Type* arg : alias->TypeArgs()) out.push_back(arg);
      break;
    }
    // Only a Named's type arguments are listed, not its underlying type, so a declaration such as
    // type T struct{ next *T } is not reported as a cycle.
    case ty::TypeKind::Named:
      for (const ty::Type* arg : static_cast<const ty::Named*>(t)->TypeArgs()) out.push_back(arg);
      break;
    case ty::TypeKind::Basic:
    case ty::TypeKind::TypeParam:
      break;
  }
}

// findLiteralCycle reports whether a type of fresh reaches itself through
// literalParts. Entries of earlier sections were checked with theirs and
// cannot reach later ones.
bool findLiteralCycle(const std::vector<ty::Type*>& fresh) {
  enum color : uint8_t { white, grey, black };
  // The new types, sorted, index their colours; other types are done.
  std::vector<const ty::Type*> sorted;
  sorted.reserve(fresh.size());
  for (const ty::Type* t : fresh) {
    if (t != nullptr) sorted.push_back(t);
  }
  // Sorting by address lets colorOf find an entry's colour by binary search. Null slots were
  // dropped first, so they never take a colour.
  std::sort(sorted.begin(), sorted.end());
  std::vector<color> colors(sorted.size(), white);
  // colorOf returns null for any type not made in this section, and the loop treats such a type as
  // already finished.
  auto colorOf = [&](const ty::Type* t) -> color* {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), t);
    return it == sorted.end() || *it != t ? nullptr : &colors[it - sorted.begin()];
  };
  struct frame {
    const ty::Type* type;
    std::vector<const ty::Type*> parts;
    size_t next = 0;
  };
  // The search keeps its own stack of frames instead of recursing, so the depth of nesting in a
  // literal is bounded by memory rather than by the call stack.
  std::vector<frame> stack;
  // Each fresh type that is still white starts a new search, so parts of the graph that are not
  // connected to each other are all covered.
  for (size_t r = 0; r < sorted.size(); ++r) {
    if (colors[r] != white) continue;
    auto push = [&](const ty::Type* t, color* c) {
      *c = grey;
      stack.push_back({t, {}, 0});
      literalParts(t, stack.back().parts);
    };
    push(sorted[r], &colors[r]);
    while (!stack.empty()) {
      frame& top = stack.back();
      // A frame whose parts have all been visited is finished. It turns black and is popped, and
      // the frame below it resumes at its next part.
      if (top.next == top.parts.size()) {
        *colorOf(top.type) = black;
        stack.pop_back();
        continue;
      }
      // next is advanced before push runs, because push may grow the stack and leave top dangling;
      // top is fetched again on the next pass.
      const ty::Type* part = top.parts[top.next++];
      color* c = part == nullptr ? nullptr : colorOf(part);
      if (c == nullptr || *c == black) continue;
      // A grey part lies on the current path, so reaching it closes a cycle. For example, a Slice
      // whose element is that same Slice is pushed grey and then meets itself as its first part.
      if (*c == grey) return true;
      push(part, c);
    }
  }
  return false;
}

// sealMaps readies the maps of info, filled in the order of the syntax
// trees, for lookups.
void sealMaps(ty::Info& info) {
  // Every map of Info is sealed here, after all entries of every file have been added.
  info.Types.Seal();
  info.Defs.Seal();
  info.Uses.Seal();
  info.Implicits.Seal();
  info.Selections.Seal();
  info.Scopes.Seal();
  info.Instances.Seal();
  info.FileVersions.Seal();
}

}  // namespace

bool TypesDecoder::check(const newEntries& fresh) {
  // Names must rise strictly, which also rules out two objects with the same name. A scope with
  // zero or one object always passes.
  for (const ty::Scope* s : fresh.scopes) {
    if (s == nullptr) continue;
    auto objects = s->Objects();
    for (size_t i = 1; i < objects.size(); ++i) {
      if (!(objects[i - 1]->Name() < objects[i]->Name())) {
        in_->Fail("a scope's objects are not in strict name order at \"" +
                  std::string(objects[i]->Name()) + "\"");
        return false;
      }
    }
  }
  std::unordered_set<const ty::Alias*> ending;  // aliases whose chain ends
  for (const ty::Type* t : fresh.types) {
    if (t == nullptr) continue;
    if (const ty::Named* named = ty::As<ty::Named>(t)) {
      // Only a Named whose declared underlying is itself a Named or an Alias is refused here;
      // every other kind passes this check.
      const ty::Type* u = named->DeclaredUnderlying();
      if (ty::Is<ty::Named>(u) || ty::Is<ty::Alias>(u)) {
        in_->Fail("the underlying type of named type " + std::string(named->Obj()->Name()) +
                  " is a declared type");
        return false;
      }
    }
    if (const ty::Alias* alias = ty::As<ty::Alias>(t)) {
      std::unordered_set<const ty::Alias*> chain;
      const ty::Alias* a = alias;
      // The chain is walked until it leaves aliases or meets one already known to end. For A = B
      // and B = A, the walk puts A and then B into chain, reaches A again, and the insert fails.
      while (a != nullptr && !ending.contains(a)) {
        if (!chain.insert(a).second) {
          in_->Fail("alias " + std::string(alias->Obj()->Name()) + " stands for itself");
          return false;
        }
        a = ty::As<ty::Alias>(a->Rhs());
      }
      // Every alias on a chain that ended is remembered, so a later alias that leads into that
      // chain stops there instead of walking it again.
      ending.insert(chain.begin(), chain.end());
    }
  }
  if (findLiteralCycle(fresh.types)) {
    in_->Fail("a type literal contains itself");
    return false;
  }
  return true;
}

void TypesDecoder::computeTypeSets(const newEntries& fresh) {
  std::vector<ty::Interface*> ifaces;
  for (ty::Type* t : fresh.types) {
    if (t != nullptr && t->kind() == ty::TypeKind::Interface) {
      ifaces.push_back(static_cast<ty::Interface*>(t));
    }
  }
  // All new interfaces are handed over in a single call; entries of other kinds and null slots
  // were skipped when they were gathered.
  ty::ComputeTypeSets(ifaces, arena_);
}

void TypesDecoder::ReadInfo(const std::vector<std::unique_ptr<packages::Package>>& packages) {
  uint64_t at = in_->Offset();
  // at is kept so that a failure points at the package index rather than at the place where
  // reading stopped.
  uint64_t index = in_->Uvarint();
  if (in_->Failed()) return;
  if (index >= packages.size()) {
    in_->FailAt(at, "package " + std::to_string(index) + " out of range (" +
                        std::to_string(packages.size()) + " so far)");
    return;
  }
  packages::Package& p = *packages[index];
  // A Types link that is already set means an earlier section linked this package, so each package
  // takes at most one type information section.
  if (p.Types != nullptr) {
    in_->FailAt(at, "a second type information section for package " + p.ID);
    return;
  }
  uint64_t pkgAt = in_->Offset();
  const ty::Package* pkg = packageRef();
  if (in_->Failed()) return;
  if (pkg == nullptr) {
    in_->FailAt(pkgAt, "the type information of " + p.ID + " has no package");
    return;
  }
  uint64_t filesAt = in_->Offset();
  uint64_t nfiles = in_->Uvarint();
  if (in_->Failed()) return;
  // nfiles is either zero, for a package linked without per-node maps, or exactly the number of
  // its syntax trees, with file f matching Syntax[f].
  if (nfiles != 0 && nfiles != p.Syntax.size()) {
    in_->FailAt(filesAt, "type information for " + std::to_string(nfiles) + " files of " + p.ID +
                             ", which has " + std::to_string(p.Syntax.size()));
    return;
  }
  // The package is linked before the per-node maps are read. It therefore keeps its Types link
  // even when a later map fails, and in that case TypesInfo stays unset.
  p.Types = pkg;
  if (nfiles == 0) return;

  auto info = std::make_unique<ty::Info>();
  // nodes[f] lists every node of file f in preorder, and the maps below address nodes by their
  // position in this list.
  std::vector<std::vector<const ast::Node*>> nodes(nfiles);
  for (uint64_t f = 0; f < nfiles && !in_->Failed(); ++f) {
    uint64_t countAt = in_->Offset();
    // Each file starts with its node count and its Go version, which is written as a length
    // followed by that many bytes.
    uint64_t n = in_->Uvarint();
    uint64_t versionLength = count("Go version byte");
    std::string_view version = in_->Bytes(versionLength, arena_);
    if (in_->Failed()) return;
    const ast::File* file = p.Syntax[f];
    ast::Preorder(file, [&nodes, f](const ast::Node* node) { nodes[f].push_back(node); });
    // A count that differs from the tree would make positions refer to the wrong nodes, so the
    // section is refused.
    if (nodes[f].size() != n) {
      in_->FailAt(countAt, "the type information of " + p.ID + " counts " + std::to_string(n) +
                               " nodes in file " + std::to_string(f) + ", whose tree has " +
                               std::to_string(nodes[f].size()));
      return;
    }
    // An empty version adds no entry to FileVersions.
    if (!version.empty()) info->FileVersions.Add(file, version);
  }

  // eachEntry reads one map: per file, uv n and n (uv index delta, value).
  auto eachEntry = [&](const char* map, bool (*accepts)(ast::NodeKind), auto&& readValue,
                       auto& /*target*/) {
    for (uint64_t f = 0; f < nfiles && !in_->Failed(); ++f) {
      uint64_t n = count(map);
      // Indices are delta-coded: the first delta is the node index itself, and each later delta is
      // added to the previous index.
      uint64_t index = 0;
      for (uint64_t i = 0; i < n && !in_->Failed(); ++i) {
        uint64_t entryAt = in_->Offset();
        uint64_t delta = in_->Uvarint();
        if (in_->Failed()) return;
        // A zero delta after the first entry would name the same node twice. The bound keeps index
        // below the node count: with 10 nodes and index 3, a delta of 6 reaches node 9, while 7 is
        // refused. With no nodes, size minus index is 0, so every entry is refused.
        if ((i > 0 && delta == 0) || delta >= nodes[f].size() - index) {
          in_->FailAt(entryAt, std::string(map) + " entry for node " +
                                   std::to_string(index + delta) + " of file " + std::to_string(f) +
                                   " (" + std::to_string(nodes[f].size()) + " nodes, last " +
                                   std::to_string(index) + ")");
          return;
        }
        index += delta;
        const ast::Node* node = nodes[f][index];
        // Each map accepts only the node kinds its key type can hold, and this check is what makes
        // the static_casts in the readers valid.
        if (!accepts(node->kind())) {
          in_->FailAt(entryAt, std::string(map) + " entry for a " +
                                   std::string(ast::KindName(node->kind())) + " node");
          return;
        }
        readValue(node);
      }
    }
  };
  auto isExpr = [](ast::NodeKind k) { return ast::Expr::Contains(k); };
  auto isIdent = [](ast::NodeKind k) { return k == ast::NodeKind::Ident; };
  auto isSelector = [](ast::NodeKind k) { return k == ast::NodeKind::SelectorExpr; };
  auto isAny = [](ast::NodeKind) { return true; };

  // The maps come in a fixed order in the stream: Types, Defs, Uses, Implicits, Selections, Scopes
  // and Instances. Each one covers all files before the next begins.
  eachEntry(
      "Types", isExpr,
      [&](const ast::Node* node) {
        uint64_t modeAt = in_->Offset();
        uint64_t mode = in_->Uvarint();
        const ty::Type* type = typeRef();
        const ty::constant::Value* value = constant(0);
        // The mode must fit in a byte, because TypeAndValue takes it as a uint8_t.
        if (!in_->Failed() && mode > 0xff) in_->FailAt(modeAt, "mode bits " + std::to_string(mode));
        info->Types.Add(static_cast<const ast::Expr*>(node),
                        ty::TypeAndValue(static_cast<uint8_t>(mode), type, value));
      },
      info->Types);
  eachEntry(
      "Defs", isIdent,
      [&](const ast::Node* node) {
        // A reference of 0 stores a null object for the identifier.
        info->Defs.Add(static_cast<const ast::Ident*>(node), objectRef());
      },
      info->Defs);
  eachEntry(
      "Uses", isIdent,
      [&](const ast::Node* node) {
        info->Uses.Add(static_cast<const ast::Ident*>(node), objectRef());
      },
      info->Uses);
  eachEntry(
      "Implicits", isAny, [&](const ast::Node* node) { info->Implicits.Add(node, objectRef()); },
      info->Implicits);
  eachEntry(
      "Selections", isSelector,
      [&](const ast::Node* node) {
        uint64_t kindAt = in_->Offset();
        uint64_t kind = in_->Uvarint();
        const ty::Type* recv = typeRef();
        const ty::Object* obj = objectRef();
        std::vector<int> path;
        // The index path is written as a count followed by that many steps.
        for (uint64_t n = count("selection index"), i = 0; i < n && !in_->Failed(); ++i) {
          uint64_t step = in_->Uvarint();
          // Steps above INT_MAX are clamped, so the cast to int always gives a non-negative value.
          if (step > INT_MAX) step = INT_MAX;
          path.push_back(static_cast<int>(step));
        }
        bool indirect = boolean();
        if (in_->Failed()) return;
        // A selection needs a kind from 0 to 2, an object and at least one step in its path; a
        // single message names every part that is missing.
        if (kind > 2 || obj == nullptr || path.empty()) {
          in_->FailAt(kindAt, "a selection of kind " + std::to_string(kind) +
                                  (obj == nullptr ? " without an object" : "") +
                                  (path.empty() ? " without an index path" : ""));
          return;
        }
        // The Selection is built in place in arena memory, and copy places its path in the arena
        // as well.
        auto* sel = new (arena_.Allocate(sizeof(ty::Selection), alignof(ty::Selection)))
            ty::Selection(static_cast<ty::SelectionKind>(kind), recv, obj, copy(path), indirect);
        info->Selections.Add(static_cast<const ast::SelectorExpr*>(node), sel);
      },
      info->Selections);
  eachEntry(
      "Scopes", isAny, [&](const ast::Node* node) { info->Scopes.Add(node, scopeRef()); },
      info->Scopes);
  eachEntry(
      "Instances", isIdent,
      [&](const ast::Node* node) {
        // An instance is read as its type arguments followed by the instantiated type.
        ty::Instance inst;
        inst.TypeArgs = typeList("type argument");
        inst.Type = typeRef();
        info->Instances.Add(static_cast<const ast::Ident*>(node), inst);
      },
      info->Instances);
  // On failure, info is destroyed here, and the package keeps only the Types link set above.
  if (in_->Failed()) return;
  sealMaps(*info);
  // TypesInfo is a plain pointer while graph_.Infos takes ownership. Moving the unique_ptr leaves
  // the Info itself where it is, so the pointer stays valid.
  p.TypesInfo = info.get();
  graph_.Infos.push_back(std::move(info));
}

}  // namespace quarlo::gomodel::snapshot
