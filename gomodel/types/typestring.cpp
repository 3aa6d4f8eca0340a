/*
 * Renders types and objects as Go-like source text. typeWriter appends to a caller-owned string,
 * recursing through the type graph under a depth bound, and asks the Qualifier how to prefix names
 * from each package; RelativeTo and NameQualifier build the two usual qualifiers. ObjectString
 * builds on it. It writes a keyword for the object's kind, a package prefix for package-level
 * objects, and then the type. For type names it writes the type parameters, then the alias
 * right-hand side, the constraint or the underlying type.
 */
#include "gomodel/types/typestring.h"

#include "gomodel/ast/ast.h"
#include "gomodel/strconv/quote.h"
#include "gomodel/types/basic.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/named.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"
#include "gomodel/types/scope.h"
#include "gomodel/types/signature.h"
#include "gomodel/types/union.h"
#include "gomodel/types/universe.h"

namespace quarlo::gomodel::types {
namespace {

// kMaxDepth bounds the nesting that is written out; types nest this deep
// only in a corrupt graph.
constexpr int kMaxDepth = 1000;

// Holds references to the output string and the qualifier, so it is used only as a temporary
// inside a call that owns both.
class typeWriter {
 public:
  typeWriter(std::string& out, const Qualifier& qf) : out_(out), qf_(qf) {}

  void typ(const Type* t);
  void signature(const Signature* sig);
  void typeParamList(TypeParamList list);

 private:
  void typeName(const TypeName* obj);
  void typeList(TypeList list);
  void tuple(const Tuple* tuple, bool variadic);
  void interfaceType(const Interface* t);
  void chanType(const Chan* t);

  std::string& out_;
  const Qualifier& qf_;
  // Counts the current nesting of typ calls, checked against kMaxDepth.
  int depth_ = 0;
};

// Nothing is written for a nil package, such as the universe's. The qualifier decides the text. An
// empty answer, as RelativeTo gives for its own package, means no prefix and no dot; without a
// qualifier the full path is used.
std::string packagePrefix(const Package* pkg, const Qualifier& qf) {
  if (pkg == nullptr) return "";
  std::string s = qf ? qf(pkg) : std::string(pkg->Path());
  if (!s.empty()) s += '.';
  return s;
}

void typeWriter::typeName(const TypeName* obj) {
  if (obj == nullptr) {
    out_ += "<nil type name>";
    return;
  }
  out_ += packagePrefix(obj->Pkg(), qf_);
  out_ += obj->Name();
}

void typeWriter::typeList(TypeList list) {
  out_ += '[';
  for (size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out_ += ", ";
    typ(list[i]);
  }
  out_ += ']';
}

// Consecutive parameters sharing one constraint object write it once, after the last of them, as
// in [K, V any]; different constraints give [K comparable, V any]. The comparison is by pointer,
// so equal but distinct constraint objects are written separately. An empty list writes just "[]".
void typeWriter::typeParamList(TypeParamList list) {
  out_ += '[';
  const Type* prev = nullptr;
  for (size_t i = 0; i < list.size(); ++i) {
    const TypeParam* tp = list[i];
    if (i > 0) {
      if (tp->Constraint() != prev) {
        out_ += ' ';
        typ(prev);
      }
      out_ += ", ";
    }
    prev = tp->Constraint();
    typ(tp);
  }
  if (prev != nullptr) {
    out_ += ' ';
    typ(prev);
  }
  out_ += ']';
}

// The last parameter of a variadic signature is written as ...T when its type is a slice of T;
// otherwise its type is followed by "...".
void typeWriter::tuple(const Tuple* t, bool variadic) {
  out_ += '(';
  for (int i = 0; i < t->Len(); ++i) {
    if (i > 0) out_ += ", ";
    const Var* v = t->At(i);
    if (!v->Name().empty()) {
      out_ += v->Name();
      out_ += ' ';
    }
    if (variadic && i == t->Len() - 1) {
      if (const Slice* s = As<Slice>(v->Type())) {
        out_ += "...";
        typ(s->Elem());
      } else {
        typ(v->Type());
        out_ += "...";
      }
    } else {
      typ(v->Type());
    }
  }
  out_ += ')';
}

// The caller writes the func keyword or the function name. A single unnamed result is written
// bare, as in func(string) int; named or several results go in parentheses.
void typeWriter::signature(const Signature* sig) {
  if (!sig->TypeParams().empty()) typeParamList(sig->TypeParams());
  tuple(sig->Params(), sig->Variadic());
  const Tuple* results = sig->Results();
  if (results->Len() == 0) return;
  out_ += ' ';
  if (results->Len() == 1 && results->At(0)->Name().empty()) {
    typ(results->At(0)->Type());
    return;
  }
  tuple(results, false);
}

// The universe's any and comparable's interface are recognised by pointer. An implicit interface
// with one embedded element and no methods, such as a constraint written as a bare term list, is
// written as that element alone. Explicit methods come before embedded elements, separated by ";
// ".
void typeWriter::interfaceType(const Interface* t) {
  if (t == UniverseAnyInterface()) {
    out_ += "any";
    return;
  }
  if (t == UniverseComparable()->DeclaredUnderlying()) {
    out_ += "interface{comparable}";
    return;
  }
  if (t->IsImplicit()) {
    if (t->NumExplicitMethods() == 0 && t->NumEmbeddeds() == 1) {
      typ(t->EmbeddedType(0));
      return;
    }
    out_ += "/* implicit */ ";
  }
  out_ += "interface{";
  bool first = true;
  for (int i = 0; i < t->NumExplicitMethods(); ++i) {
    if (!first) out_ += "; ";
    first = false;
    const Func* m = t->ExplicitMethod(i);
    out_ += m->Name();
    signature(m->Signature());
  }
  for (int i = 0; i < t->NumEmbeddeds(); ++i) {
    if (!first) out_ += "; ";
    first = false;
    typ(t->EmbeddedType(i));
  }
  out_ += '}';
}

// A receive-only element of a bidirectional channel is parenthesised, because chan <-chan int
// would read as chan<- (chan int).
void typeWriter::chanType(const Chan* t) {
  bool parens = false;
  switch (t->Dir()) {
    case SendRecv: {
      out_ += "chan ";
      const Chan* elem = As<Chan>(t->Elem());
      parens = elem != nullptr && elem->Dir() == RecvOnly;
      break;
    }
    case SendOnly:
      out_ += "chan<- ";
      break;
    case RecvOnly:
      out_ += "<-chan ";
      break;
  }
  if (parens) out_ += '(';
  typ(t->Elem());
  if (parens) out_ += ')';
}

void typeWriter::typ(const Type* t) {
  if (t == nullptr) {
    out_ += "<nil>";
    return;
  }
  // Past the bound, "<too deep>" is written instead of recursing. Every path that increments
  // depth_ decrements it again, this early return included.
  if (++depth_ > kMaxDepth) {
    out_ += "<too deep>";
    --depth_;
    return;
  }
  switch (t->kind()) {
    case TypeKind::Basic: {
      auto* b = static_cast<const Basic*>(t);
      // unsafe.Pointer is the one exported basic type; it is written with
      // its package.
      const Object* obj =
          ast::IsExported(b->Name()) ? Unsafe()->Scope()->Lookup(b->Name()) : nullptr;
      if (const TypeName* tn = As<TypeName>(obj)) {
        typeName(tn);
      } else {
        out_ += b->Name();
      }
      break;
    }
    case TypeKind::Array: {
      auto* a = static_cast<const Array*>(t);
      out_ += '[';
      out_ += std::to_string(a->Len());
      out_ += ']';
      typ(a->Elem());
      break;
    }
    case TypeKind::Slice:
      out_ += "[]";
      typ(static_cast<const Slice*>(t)->Elem());
      break;
    case TypeKind::Struct: {
      auto* s = static_cast<const Struct*>(t);
      out_ += "struct{";
      for (int i = 0; i < s->NumFields(); ++i) {
        if (i > 0) out_ += "; ";
        const Var* f = s->Field(i);
        // An embedded field is written as its type alone; a non-empty tag follows the field in
        // quoted form.
        if (!f->Embedded()) {
          out_ += f->Name();
          out_ += ' ';
        }
        typ(f->Type());
        if (!s->Tag(i).empty()) {
          out_ += ' ';
          out_ += strconv::Quote(s->Tag(i));
        }
      }
      out_ += '}';
      break;
    }
    case TypeKind::Pointer:
      out_ += '*';
      typ(static_cast<const Pointer*>(t)->Elem());
      break;
    case TypeKind::Tuple:
      tuple(static_cast<const Tuple*>(t), false);
      break;
    case TypeKind::Signature:
      out_ += "func";
      signature(static_cast<const Signature*>(t));
      break;
    case TypeKind::Union: {
      auto* u = static_cast<const Union*>(t);
      for (int i = 0; i < u->Len(); ++i) {
        if (i > 0) out_ += " | ";
        if (u->Term(i).Tilde) out_ += '~';
        typ(u->Term(i).Type);
      }
      break;
    }
    case TypeKind::Interface:
      interfaceType(static_cast<const Interface*>(t));
      break;
    case TypeKind::Map: {
      auto* m = static_cast<const Map*>(t);
      out_ += "map[";
      typ(m->Key());
      out_ += ']';
      typ(m->Elem());
      break;
    }
    case TypeKind::Chan:
      chanType(static_cast<const Chan*>(t));
      break;
    case TypeKind::Named: {
      auto* n = static_cast<const Named*>(t);
      typeName(n->Obj());
      // An instantiated type shows its type arguments and an uninstantiated generic type shows its
      // parameter list; a plain defined type shows only its name.
      if (!n->TypeArgs().empty()) {
        typeList(n->TypeArgs());
      } else if (!n->TypeParams().empty()) {
        typeParamList(n->TypeParams());
      }
      break;
    }
    case TypeKind::TypeParam: {
      auto* p = static_cast<const TypeParam*>(t);
      out_ += p->Obj()->Name();
      // A type parameter named like a predeclared object is marked, so that
      // it is not taken for that object.
      if (Universe()->Lookup(p->Obj()->Name()) != nullptr) out_ += "/* type parameter */";
      break;
    }
    case TypeKind::Alias: {
      auto* a = static_cast<const Alias*>(t);
      typeName(a->Obj());
      if (!a->TypeArgs().empty()) {
        typeList(a->TypeArgs());
      } else if (!a->TypeParams().empty()) {
        typeParamList(a->TypeParams());
      }
      break;
    }
  }
  --depth_;
}

// A method is written as (receiver).name, e.g. (*sync.Mutex).Lock; a function is written as its
// package prefix and name. A Func without a signature gets only its name.
void writeFuncName(std::string& out, const Func* f, const Qualifier& qf) {
  if (const Signature* sig = f->Signature()) {
    if (const Var* recv = sig->Recv()) {
      out += '(';
      // Methods of interfaces from export data have the interface itself as
      // their receiver; it is not written out.
      if (Is<Interface>(recv->Type())) {
        out += "interface";
      } else {
        WriteType(out, recv->Type(), qf);
      }
      out += ").";
    } else if (f->Pkg() != nullptr) {
      out += packagePrefix(f->Pkg(), qf);
    }
  }
  out += f->Name();
}

// An object is package-level only when its package scope maps its name to this very object.
// Fields, methods and locals that share a member's name therefore get no prefix.
bool isPackageLevel(const Object* obj) {
  return obj->Pkg() != nullptr && obj->Pkg()->Scope() != nullptr &&
         obj->Pkg()->Scope()->Lookup(obj->Name()) == obj;
}

}  // namespace

// With no package, the nil qualifier makes packagePrefix write full paths for every package.
Qualifier RelativeTo(const Package* pkg) {
  if (pkg == nullptr) return nullptr;
  return [pkg](const Package* other) {
    return other == pkg ? std::string() : std::string(other->Path());
  };
}

// Unlike RelativeTo, other packages are written by name, e.g. context.Context, instead of by path;
// with a nil pkg every package gets its name.
Qualifier NameQualifier(const Package* pkg) {
  return [pkg](const Package* other) {
    return other == pkg ? std::string() : std::string(other->Name());
  };
}

void WriteType(std::string& out, const Type* t, const Qualifier& qf) { typeWriter(out, qf).typ(t); }

std::string TypeString(const Type* t, const Qualifier& qf) {
  std::string out;
  WriteType(out, t, qf);
  return out;
}

void WriteSignature(std::string& out, const Signature* sig, const Qualifier& qf) {
  typeWriter(out, qf).signature(sig);
}

// Writes the object's kind, then its name and type, e.g. "field ID string", "type Set[K
// comparable] = map[K]struct{}" or "func Handle(ctx context.Context, name string) error". A
// package name shows its quoted import path only when the path differs from the name. Functions,
// package names and nil return early with their own layout.
std::string ObjectString(const Object* obj, const Qualifier& qf) {
  std::string out;
  const Type* type = obj->Type();
  const TypeName* tname = nullptr;
  switch (obj->kind()) {
    case ObjectKind::PkgName: {
      out += "package ";
      out += obj->Name();
      const Package* imported = static_cast<const PkgName*>(obj)->Imported();
      if (imported != nullptr && !imported->Path().empty() && imported->Path() != obj->Name()) {
        out += " (";
        out += strconv::Quote(imported->Path());
        out += ')';
      }
      return out;
    }
    case ObjectKind::Const:
      out += "const";
      break;
    case ObjectKind::TypeName:
      tname = static_cast<const TypeName*>(obj);
      out += "type";
      if (Is<TypeParam>(type)) out += " parameter";
      break;
    case ObjectKind::Var:
      out += static_cast<const Var*>(obj)->IsField() ? "field" : "var";
      break;
    case ObjectKind::Func: {
      auto* f = static_cast<const Func*>(obj);
      out += "func ";
      writeFuncName(out, f, qf);
      if (f->Signature() != nullptr) WriteSignature(out, f->Signature(), qf);
      return out;
    }
    case ObjectKind::Label:
      out += "label";
      // Labels and builtins are written without a type.
      type = nullptr;
      break;
    case ObjectKind::Builtin:
      out += "builtin";
      type = nullptr;
      break;
    case ObjectKind::Nil:
      return "nil";
  }
  out += ' ';
  if (isPackageLevel(obj)) out += packagePrefix(obj->Pkg(), qf);
  out += obj->Name();
  if (type == nullptr) return out;
  if (tname != nullptr) {
    // A name whose type is basic stops here, so the predeclared int is written just as type int.
    if (Is<Basic>(type)) return out;
    TypeParamList params;
    if (const Named* n = As<Named>(type)) params = n->TypeParams();
    if (const Alias* a = As<Alias>(type)) params = a->TypeParams();
    // Type parameters come right after the name, before " =" or the type.
    if (!params.empty()) typeWriter(out, qf).typeParamList(params);
    // An alias shows its right-hand side, which may itself be an alias; a type parameter shows its
    // constraint; a defined type shows its underlying type.
    if (tname->IsAlias()) {
      out += " =";
      if (const Alias* a = As<Alias>(type)) type = a->Rhs();
    } else if (const TypeParam* p = As<TypeParam>(type)) {
      type = p->Constraint();
    } else {
      type = type->Underlying();
    }
  }
  out += ' ';
  // any's object is written with the interface it stands for, not as "any".
  if (obj->Name() == "any" && obj->Parent() == Universe()) {
    out += "interface{}";
    return out;
  }
  WriteType(out, type, qf);
  return out;
}

}  // namespace quarlo::gomodel::types
