/*
 * Compares the model's type information with an oracle stream of tab-separated records and reports
 * every mismatch as text. A "pkg" record selects a package and indexes its syntax nodes by file,
 * offsets and kind. Each later record names nodes by that key, recomputes one kind of answer from
 * the model, formats it as text and compares it with the record's expected fields. A mismatch
 * appends the record and the model's text to Disagreements, and Counts tallies the records
 * checked. Records before any valid "pkg" record are reported rather than checked.
 */
#include "gomodel/types/oracle_compare.h"

#include <sstream>
#include <string_view>
#include <unordered_map>

#include "gomodel/ast/ast.h"
#include "gomodel/ast/schema.h"
#include "gomodel/types/assignability.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/lookup.h"
#include "gomodel/types/methodset.h"
#include "gomodel/types/named.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"
#include "gomodel/types/predicates.h"
#include "gomodel/types/signature.h"
#include "gomodel/types/typestring.h"

namespace quarlo::gomodel::types {
namespace {

// Splits at every tab and keeps empty fields, so f[0] always exists: "a\t\tb" gives "a", "" and
// "b".
std::vector<std::string_view> split(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Tells whether a type can be handed to the predicates: false for null, tuples, generic signatures
// and uninstantiated generic Named types; a Named with no type parameters, or with type arguments,
// passes.
bool isTypeParamFree(const Type* t) {
  t = Unalias(t);
  if (t == nullptr || Is<Tuple>(t)) return false;
  if (const Named* n = As<Named>(t)) return n->TypeParams().empty() || !n->TypeArgs().empty();
  if (const Signature* s = As<Signature>(t)) return s->TypeParams().empty();
  return IsValid(t);
}

// Upper-cases a lower-case letter when yes holds: letter('a', true) is 'A'.
char letter(char c, bool yes) { return yes ? static_cast<char>(c - 'a' + 'A') : c; }

// Builds seven letters in a fixed order: identical, identical ignoring tags, assignable,
// convertible, then implements and satisfies only when T's underlying type is an interface ("--"
// otherwise), then assertable only when V's is ("-" otherwise). For V and T both int this gives
// "IGAC---". V and T must be non-null.
std::string answers(const Type* V, const Type* T) {
  std::string out;
  out += letter('i', Identical(V, T));
  out += letter('g', IdenticalIgnoreTags(V, T));
  out += letter('a', AssignableTo(V, T));
  out += letter('c', ConvertibleTo(V, T));
  if (const Interface* iface = As<Interface>(T->Underlying())) {
    out += letter('m', Implements(V, iface));
    out += letter('s', Satisfies(V, iface));
  } else {
    out += "--";
  }
  if (const Interface* iface = As<Interface>(V->Underlying())) {
    out += letter('x', AssertableTo(iface, T));
  } else {
    out += '-';
  }
  return out;
}

// Joins the path with commas: {1, 0} gives "1,0", and an empty path gives "".
std::string indexText(std::span<const int> index) {
  std::string out;
  for (size_t i = 0; i < index.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(index[i]);
  }
  return out;
}

// comparer checks the records of one package at a time.
class comparer {
 public:
  comparer(const packages::LoadedModule& module, OracleComparison& result)
      : module_(module), result_(result) {}

  void Line(std::string_view line);

 private:
  void selectPackage(std::string_view id);
  const ast::Node* node(std::string_view key);
  std::string key(const ast::Node* n) const;
  void typeAndValue(const std::vector<std::string_view>& f);
  void pair(const std::vector<std::string_view>& f);
  void methodSet(const std::vector<std::string_view>& f);
  void lookup(const std::vector<std::string_view>& f);
  void scope(const std::vector<std::string_view>& f);
  void entry(const std::vector<std::string_view>& f);
  void selection(const std::vector<std::string_view>& f);
  void instance(const std::vector<std::string_view>& f);
  void interfaceElements(const std::vector<std::string_view>& f);
  void methodsAgainst(const std::vector<std::string_view>& f);
  std::string objectText(const Object* obj) const;
  const Named* namedOf(std::string_view key);
  void disagree(std::string_view line, const std::string& got) {
    result_.Disagreements.push_back(std::string(line) + "\n    model: " + got);
  }

  const packages::LoadedModule& module_;
  OracleComparison& result_;
  const packages::Package* pkg_ = nullptr;
  std::unordered_map<std::string, const ast::Node*> nodes_;
  // line_ is the record being handled, so helpers can report it. It views the caller's string and
  // is valid only during Line.
  std::string_view line_;
  // scratch_ holds the method signatures that Selection::Type builds.
  arena::Arena scratch_;
};

void comparer::Line(std::string_view line) {
  line_ = line;
  std::vector<std::string_view> f = split(line);
  // Each record kind needs an exact field count; a known tag with the wrong count falls through to
  // "a record of an unknown form".
  if (f[0] == "pkg" && f.size() == 2) {
    selectPackage(f[1]);
    return;
  }
  // Until a package is selected, every record is reported, except a malformed "pkg" record, which
  // is skipped silently.
  if (pkg_ == nullptr) {
    if (f[0] != "pkg") disagree(line, "a record outside a package");
    return;
  }
  if (f[0] == "T" && f.size() == 6) {
    typeAndValue(f);
  } else if (f[0] == "P" && f.size() == 7) {
    pair(f);
  } else if (f[0] == "M" && f.size() == 4) {
    methodSet(f);
  } else if (f[0] == "L" && f.size() == 7) {
    lookup(f);
  } else if (f[0] == "S" && f.size() == 4) {
    scope(f);
  } else if ((f[0] == "D" || f[0] == "U" || f[0] == "I") && f.size() == 3) {
    entry(f);
  } else if (f[0] == "X" && f.size() == 8) {
    selection(f);
  } else if (f[0] == "N" && f.size() == 4) {
    instance(f);
  } else if (f[0] == "F" && f.size() == 6) {
    interfaceElements(f);
  } else if (f[0] == "C" && f.size() == 5) {
    methodsAgainst(f);
  } else {
    disagree(line, "a record of an unknown form");
  }
}

std::string comparer::key(const ast::Node* n) const {
  token::Position start = module_.FSet.PositionFor(n->Pos(), false);
  token::Position end = module_.FSet.PositionFor(n->End(), false);
  return start.Filename + ":" + std::to_string(start.Offset) + ":" + std::to_string(end.Offset) +
         ":" + std::string(ast::KindName(n->kind()));
}

void comparer::selectPackage(std::string_view id) {
  // Clearing first means a failed selection leaves no package, so the records that follow report
  // "a record outside a package". When several packages share the ID, the last one wins.
  pkg_ = nullptr;
  nodes_.clear();
  for (const packages::Package* p : module_.Pkgs) {
    if (p->ID == id) pkg_ = p;
  }
  if (pkg_ == nullptr || pkg_->TypesInfo == nullptr) {
    disagree(line_, "no such package with type information");
    pkg_ = nullptr;
    return;
  }
  for (const ast::File* f : pkg_->Syntax) {
    // emplace keeps the node visited first in preorder when two nodes share a key.
    ast::Preorder(f, [this](const ast::Node* n) { nodes_.emplace(key(n), n); });
  }
}

// A missing key is reported here, and callers return without counting the record.
const ast::Node* comparer::node(std::string_view k) {
  auto it = nodes_.find(std::string(k));
  if (it == nodes_.end()) {
    disagree(line_, "no node " + std::string(k));
    return nullptr;
  }
  return it->second;
}

void comparer::typeAndValue(const std::vector<std::string_view>& f) {
  const ast::Node* n = node(f[1]);
  if (n == nullptr) return;
  // The counter is bumped before the lookup, so a node with no type information still counts as
  // checked.
  ++result_.Counts.Expressions;
  const Info& info = *pkg_->TypesInfo;
  auto it = info.Types.find(static_cast<const ast::Expr*>(n));
  if (it == info.Types.end()) {
    disagree(line_, "no type information");
    return;
  }
  const TypeAndValue& tv = it->second;
  std::string value = tv.Value() == nullptr ? "-" : tv.Value()->ExactString();
  // The four fields are the mode as an integer, the exact constant value or "-", and the type
  // printed two ways: relative to the package and with NameQualifier.
  std::string got = std::to_string(tv.Mode()) + "\t" + value + "\t" +
                    TypeString(tv.Type(), RelativeTo(pkg_->Types)) + "\t" +
                    TypeString(tv.Type(), NameQualifier(pkg_->Types));
  std::string want = std::string(f[2]) + "\t" + std::string(f[3]) + "\t" + std::string(f[4]) +
                     "\t" + std::string(f[5]);
  if (got != want) disagree(line_, got);
}

void comparer::pair(const std::vector<std::string_view>& f) {
  const ast::Node* x = node(f[2]);
  const ast::Node* t = node(f[3]);
  if (x == nullptr || t == nullptr) return;
  ++result_.Counts.Pairs;
  const Info& info = *pkg_->TypesInfo;
  const Type* V = info.TypeOf(static_cast<const ast::Expr*>(x));
  const Type* T = info.TypeOf(static_cast<const ast::Expr*>(t));
  std::string_view param = f[4];
  // f[4] picks T. "-1" keeps the type of the second expression. A number i takes parameter i of
  // its signature, and a trailing 'v' takes that parameter's slice element: "2v" means the element
  // type of parameter 2. When there is no signature, the index is out of range or the type is not
  // a slice, T becomes nullptr.
  if (param != "-1" && T != nullptr) {
    bool elem = param.ends_with('v');
    int i = std::stoi(std::string(elem ? param.substr(0, param.size() - 1) : param));
    const Signature* sig = As<Signature>(T->Underlying());
    T = nullptr;
    if (sig != nullptr && i < sig->Params()->Len()) {
      T = sig->Params()->At(i)->Type();
      if (elem) {
        const Slice* s = As<Slice>(T);
        T = s == nullptr ? nullptr : s->Elem();
      }
    }
  }
  // answers dereferences both types, so an unusable pair is reported and not checked.
  if (!isTypeParamFree(V) || !isTypeParamFree(T)) {
    disagree(line_, "the pair's types are not both usable");
    return;
  }
  // Both directions are checked: V against T, then T against V.
  std::string got = answers(V, T) + "\t" + answers(T, V);
  if (got != std::string(f[5]) + "\t" + std::string(f[6])) disagree(line_, got);
}

const Named* comparer::namedOf(std::string_view k) {
  const ast::Node* n = node(k);
  if (n == nullptr) return nullptr;
  const Type* t = pkg_->TypesInfo->TypeOf(static_cast<const ast::Expr*>(n));
  // One pointer and aliases are looked through, so expressions of type T and *T find the same
  // Named.
  if (const Pointer* p = As<Pointer>(Unalias(t))) t = p->Elem();
  const Named* named = As<Named>(Unalias(t));
  if (named == nullptr) disagree(line_, "not a named type: " + TypeString(t, nullptr));
  return named;
}

void comparer::methodSet(const std::vector<std::string_view>& f) {
  const Named* named = namedOf(f[1]);
  if (named == nullptr) return;
  ++result_.Counts.MethodSets;
  MethodSet set = f[2] == "1" ? NewPointerMethodSet(named) : NewMethodSet(named);
  std::string got;
  for (int i = 0; i < set.Len(); ++i) {
    const Selection& sel = set.At(i);
    if (i > 0) got += ';';
    // Each method prints as Id, index path and indirect flag, joined by '|'; methods are joined by
    // ';'. For example, "M|1,0|1".
    got += sel.Obj()->Id() + "|" + indexText(sel.Index()) + "|" + (sel.Indirect() ? "1" : "0");
  }
  if (got != f[3]) disagree(line_, got);
}

void comparer::lookup(const std::vector<std::string_view>& f) {
  const Named* named = namedOf(f[1]);
  if (named == nullptr) return;
  ++result_.Counts.Lookups;
  bool addressable = f[4] == "1";
  // f[5] "0" looks the name up with no package; f[2] "1" looks it up on the pointer type.
  const Package* pkg = f[5] == "1" ? pkg_->Types : nullptr;
  LookupResult r = f[2] == "1" ? LookupFieldOrMethodOfPointer(named, addressable, pkg, f[3])
                               : LookupFieldOrMethod(named, addressable, pkg, f[3]);
  std::string got = r.Obj == nullptr ? "-" : objectText(r.Obj);
  got += "|" + indexText(r.Index) + "|" + (r.Indirect ? "1" : "0");
  if (got != f[6]) disagree(line_, got);
}

std::string comparer::objectText(const Object* obj) const {
  if (obj == nullptr) return "-";
  // The object is printed relative to the current package, followed by "@" and its full position.
  return ObjectString(obj, RelativeTo(pkg_->Types)) + "@" +
         module_.FSet.PositionFor(obj->Pos(), false).String();
}

void comparer::scope(const std::vector<std::string_view>& f) {
  const ast::Node* n = node(f[1]);
  if (n == nullptr) return;
  ++result_.Counts.Scopes;
  const auto* id = static_cast<const ast::Ident*>(n);
  const Scope* s = pkg_->Types->Scope()->Innermost(id->Pos());
  if (s == nullptr) {
    disagree(line_, "no innermost scope");
    return;
  }
  // got is the innermost scope's start and end offsets, "start-end", then what LookupParent finds
  // for the name at that position: the object's text and the Len of the scope it was found in, or
  // "-".
  std::string got = std::to_string(module_.FSet.PositionFor(s->Pos(), false).Offset) + "-" +
                    std::to_string(module_.FSet.PositionFor(s->End(), false).Offset) + "\t";
  auto [found, obj] = s->LookupParent(id->Name, id->Pos());
  got += obj == nullptr ? "-" : objectText(obj) + "|" + std::to_string(found->Len());
  if (got != std::string(f[2]) + "\t" + std::string(f[3])) disagree(line_, got);
}

// entry checks a Defs, Uses or Implicits entry.
void comparer::entry(const std::vector<std::string_view>& f) {
  const ast::Node* n = node(f[1]);
  if (n == nullptr) return;
  ++result_.Counts.Entries;
  const Info& info = *pkg_->TypesInfo;
  const auto* id = ast::As<ast::Ident>(n);
  // "D" reads Defs and "U" reads Uses. "I" reads Implicits instead, which is keyed by any node,
  // not only identifiers.
  const NodeMap<const ast::Ident*, const Object*>& idents = f[0] == "D" ? info.Defs : info.Uses;
  bool found = false;
  const Object* obj = nullptr;
  if (f[0] == "I") {
    auto it = info.Implicits.find(n);
    found = it != info.Implicits.end();
    if (found) obj = it->second;
  } else if (auto it = idents.find(id); id != nullptr && it != idents.end()) {
    found = true;
    obj = it->second;
  }
  // "no entry" tells a missing entry from one that maps to nullptr, which objectText prints as
  // "-".
  std::string got = found ? objectText(obj) : "no entry";
  if (got != f[2]) disagree(line_, got);
}

void comparer::selection(const std::vector<std::string_view>& f) {
  const ast::Node* n = node(f[1]);
  if (n == nullptr) return;
  ++result_.Counts.Entries;
  auto it = pkg_->TypesInfo->Selections.find(ast::As<ast::SelectorExpr>(n));
  if (it == pkg_->TypesInfo->Selections.end()) {
    disagree(line_, "no entry");
    return;
  }
  const Selection& sel = *it->second;
  // Six fields: the kind as an integer, the receiver type, the object, the index path, the
  // indirect flag and the selection's type, built in scratch_.
  std::string got = std::to_string(static_cast<int>(sel.Kind())) + "\t" +
                    TypeString(sel.Recv(), RelativeTo(pkg_->Types)) + "\t" + objectText(sel.Obj()) +
                    "\t" + indexText(sel.Index()) + "\t" + (sel.Indirect() ? "1" : "0") + "\t" +
                    TypeString(sel.Type(scratch_), RelativeTo(pkg_->Types));
  std::string want;
  // The expected fields f[2] to f[7] are joined back with tabs to match got.
  for (size_t i = 2; i < f.size(); ++i) {
    if (i > 2) want += '\t';
    want += f[i];
  }
  if (got != want) disagree(line_, got);
}

void comparer::instance(const std::vector<std::string_view>& f) {
  const ast::Node* n = node(f[1]);
  if (n == nullptr) return;
  ++result_.Counts.Entries;
  auto it = pkg_->TypesInfo->Instances.find(ast::As<ast::Ident>(n));
  if (it == pkg_->TypesInfo->Instances.end()) {
    disagree(line_, "no entry");
    return;
  }
  std::string got;
  // The type arguments are joined with ", ", then a tab and the instantiated type.
  for (size_t i = 0; i < it->second.TypeArgs.size(); ++i) {
    if (i > 0) got += ", ";
    got += TypeString(it->second.TypeArgs[i], RelativeTo(pkg_->Types));
  }
  got += "\t" + TypeString(it->second.Type, RelativeTo(pkg_->Types));
  if (got != std::string(f[2]) + "\t" + std::string(f[3])) disagree(line_, got);
}

// Qualifies every package by its name, where the next qualifier omits packages altogether.
std::string everyPackageByName(const Package* p) { return std::string(p->Name()); }

std::string noPackage(const Package*) { return std::string(); }

// interfaceElements checks an interface type's two printed forms, its
// explicitly embedded types and its type set's methods, each with its
// origin, signature and what the type's method set finds for it.
void comparer::interfaceElements(const std::vector<std::string_view>& f) {
  const ast::Node* n = node(f[1]);
  if (n == nullptr) return;
  ++result_.Counts.Interfaces;
  const Type* t = pkg_->TypesInfo->TypeOf(static_cast<const ast::Expr*>(n));
  const Interface* iface = t == nullptr ? nullptr : As<Interface>(t->Underlying());
  if (iface == nullptr) {
    disagree(line_, "not an interface");
    return;
  }
  Qualifier rel = RelativeTo(pkg_->Types);
  // got holds four tab-separated parts: the type printed with package names, printed with no
  // qualifier, the embedded types joined by ';', and the methods. Each method is its Id, 1 if it
  // is its own origin, its signature, and the Id of what the method set finds for it, or "-".
  std::string got = TypeString(t, everyPackageByName) + "\t" + TypeString(t, noPackage) + "\t";
  for (int i = 0; i < iface->NumEmbeddeds(); ++i) {
    if (i > 0) got += ';';
    got += TypeString(iface->EmbeddedType(i), rel);
  }
  got += '\t';
  MethodSet set = NewMethodSet(t);
  for (int i = 0; i < iface->NumMethods(); ++i) {
    const Func* m = iface->Method(i);
    const Selection* sel = set.Lookup(m->Pkg(), m->Name());
    if (i > 0) got += ';';
    got += m->Id() + "|" + (m->Origin() == m ? "1" : "0") + "|" + TypeString(m->Type(), rel) + "|" +
           (sel == nullptr ? "-" : sel->Obj()->Id());
  }
  std::string want = std::string(f[2]) + "\t" + std::string(f[3]) + "\t" + std::string(f[4]) +
                     "\t" + std::string(f[5]);
  if (got != want) disagree(line_, got);
}

// methodsAgainst checks how the methods of one interface are found, by
// package and name, in the method set of another, and whether their
// signatures agree.
void comparer::methodsAgainst(const std::vector<std::string_view>& f) {
  const ast::Node* x = node(f[2]);
  const ast::Node* t = node(f[3]);
  if (x == nullptr || t == nullptr) return;
  ++result_.Counts.Interfaces;
  const Type* V = pkg_->TypesInfo->TypeOf(static_cast<const ast::Expr*>(x));
  const Type* T = pkg_->TypesInfo->TypeOf(static_cast<const ast::Expr*>(t));
  // Only T must be an interface; V may be any non-null type.
  const Interface* iface = T == nullptr ? nullptr : As<Interface>(T->Underlying());
  if (V == nullptr || iface == nullptr) {
    disagree(line_, "not a pair of interfaces");
    return;
  }
  MethodSet set = NewMethodSet(V);
  std::string got;
  for (int i = 0; i < iface->NumMethods(); ++i) {
    const Func* m = iface->Method(i);
    const Selection* sel = set.Lookup(m->Pkg(), m->Name());
    const Func* found = sel == nullptr ? nullptr : As<Func>(sel->Obj());
    if (i > 0) got += ';';
    // Per method of T: the name, 1 if V's method set has a Func for it, 1 if both methods are
    // their own origins, and 1 if the found signature is assignable to T's.
    got += std::string(m->Name()) + "|" + (found != nullptr ? "1" : "0") + "|" +
           (found != nullptr && found->Origin() == found && m->Origin() == m ? "1" : "0") + "|" +
           (found != nullptr && AssignableTo(found->Type(), m->Type()) ? "1" : "0");
  }
  if (got != f[4]) disagree(line_, got);
}

}  // namespace

OracleComparison CompareWithOracle(const packages::LoadedModule& module, std::istream& oracle) {
  OracleComparison result;
  comparer c(module, result);
  std::string line;
  // getline strips the newline, empty lines are skipped, and each line lives only until the next
  // read, as line_ needs.
  while (std::getline(oracle, line)) {
    if (!line.empty()) c.Line(line);
  }
  return result;
}

}  // namespace quarlo::gomodel::types
