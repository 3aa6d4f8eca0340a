/*
 * Builds a fixed set of keys, each a package, a receiver type and a function name, for
 * printf-style functions, and turns a call into such a key. CalleeKey first uses type information
 * to reject callees with no parameters or that are not a selector. A callee without a receiver is
 * keyed by the identifier left of the dot. A method is keyed by the package and named type of the
 * value it is selected from, after aliases and pointers are stripped.
 */
#include "analyzer/rules/V8013/format_functions.h"

#include <initializer_list>
#include <string_view>

#include "gomodel/types/composite.h"
#include "gomodel/types/named.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"
#include "gomodel/types/signature.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

// group adds the functions of one package or type to keys.
void group(std::set<funcKey>& keys, std::string_view pack, std::string_view type,
           std::initializer_list<std::string_view> funcs) {
  for (std::string_view f : funcs) {
    keys.insert(funcKey{std::string(pack), std::string(type), std::string(f)});
  }
}

std::set<funcKey> buildFormattingFunctions() {
  std::set<funcKey> keys;
  group(keys, "fmt", "", {"Printf", "Sprintf", "Fprintf", "Errorf"});
  group(keys, "log", "", {"Printf", "Fatalf", "Panicf"});
  group(keys, "log", "Logger", {"Printf", "Fatalf", "Panicf"});
  // Each of T, B and F gets the same four methods, giving 3 × 4 = 12 keys.
  for (std::string_view t : {"T", "B", "F"}) {
    group(keys, "testing", t, {"Errorf", "Fatalf", "Logf", "Skipf"});
  }
  group(keys, "zap", "SugaredLogger", {"Debugf", "Errorf", "Fatalf", "Infof", "Panicf", "Warnf"});
  group(keys, "zerolog", "Logger", {"Printf"});
  group(keys, "zerolog", "Event", {"Msgf"});
  // The empty type name keys logrus's package-level functions, while "Logger" and "Entry" key its
  // methods: 3 × 9 = 27 keys.
  for (std::string_view t : {"", "Logger", "Entry"}) {
    group(
        keys, "logrus", t,
        {"Debugf", "Errorf", "Fatalf", "Infof", "Panicf", "Printf", "Tracef", "Warnf", "Warningf"});
  }
  return keys;
}

const types::Signature* signatureOf(const types::Type* t) {
  return types::As<types::Signature>(types::Unalias(t));
}

// receiverTypeKey fills the package and type names of key from the type of
// the value a method is selected from.
bool receiverTypeKey(const types::Type* t, funcKey& key) {
  // Unaliasing first lets an alias of a pointer type be stripped like the pointer itself; for
  // example *log.Logger ends at the named type Logger of package log.
  t = types::Unalias(t);
  // Pointer chains end at a named or literal type in any graph the checker
  // builds; the bound guards against a corrupt one.
  for (int depth = 0; depth < 64; ++depth) {
    const auto* ptr = types::As<types::Pointer>(t);
    if (ptr == nullptr) break;
    t = types::Unalias(ptr->Elem());
  }
  const auto* named = types::As<types::Named>(t);
  // Origin() is used so that the key names the declared type rather than one instantiation of it.
  if (named == nullptr || named->Origin()->Obj() == nullptr) return false;
  const types::TypeName* obj = named->Origin()->Obj();
  // A named type with no package gets an empty package name.
  key.packName = obj->Pkg() != nullptr ? std::string(obj->Pkg()->Name()) : "";
  key.typeName = std::string(obj->Name());
  return true;
}

}  // namespace

const std::set<funcKey> formattingFunctions = buildFormattingFunctions();

std::optional<funcKey> CalleeKey(const ast::CallExpr& call, const types::Info& info) {
  const types::Signature* callee = signatureOf(info.TypeOf(call.Fun));
  // A function of no parameters cannot take a format, so it has no key.
  if (callee == nullptr || callee->Params() == nullptr || callee->Params()->Len() == 0) {
    return std::nullopt;
  }
  const auto* sel = ast::As<ast::SelectorExpr>(call.Fun);
  if (sel == nullptr || sel->Sel == nullptr || sel->X == nullptr) return std::nullopt;
  const types::Signature* selected = signatureOf(info.TypeOf(sel->Sel));
  if (selected == nullptr) return std::nullopt;
  funcKey key;
  key.funcName = std::string(sel->Sel->Name);
  if (selected->Recv() == nullptr) {
    // The identifier is used as the call spells it. With import l "log", l.Printf gives {"l", "",
    // "Printf"}, which is not in the set. A selector whose left side is not an identifier keeps
    // packName empty.
    if (const auto* x = ast::As<ast::Ident>(sel->X)) key.packName = std::string(x->Name);
    return key;
  }
  // A method whose value has no named type, even through pointers, yields nullopt.
  if (!receiverTypeKey(info.TypeOf(sel->X), key)) return std::nullopt;
  return key;
}

}  // namespace quarlo::rules
