#include "analyzer/rules/V8039/V8039.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "analyzer/analysis/warning_builder.h"
#include "analyzer/utils/call_helpers.h"
#include "analyzer/utils/expr_helpers.h"
#include "analyzer/utils/struct_tag.h"
#include "analyzer/utils/test_file.h"
#include "base/unicode/categories.h"
#include "base/utf8/utf8.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/named.h"
#include "gomodel/types/object.h"
#include "gomodel/types/package.h"
#include "gomodel/types/predicates.h"
#include "gomodel/types/signature.h"
#include "gomodel/types/universe.h"

namespace quarlo::rules {
namespace {

namespace ast = gomodel::ast;
namespace types = gomodel::types;

constexpr int kLevel = 2;

// The import paths of the command-line libraries whose names are checked.
constexpr char kPflagPath[] = "github.com/spf13/pflag";
constexpr char kCobraPath[] = "github.com/spf13/cobra";
constexpr char kUrfaveCliPath[] = "github.com/urfave/cli/v3";

// tags are the struct-tag keys whose values name fields in an encoding.
const std::vector<std::string_view> tags = {"json", "yaml", "xml",         "toml",
                                            "bson", "db",   "mapstructure"};

// stringFieldChecker names a text field of a struct type.
struct stringFieldChecker {
  std::string_view Package;
  std::string_view Type;
  std::string_view Name;
};

// trackedFields are the fields that hold a command's or a flag's name.
const std::vector<stringFieldChecker> trackedFields = {
    {kUrfaveCliPath, "FlagBase", "Name"},
    {kUrfaveCliPath, "Command", "Name"},
};

// stringArgChecker names a function, or a method of Receiver, and the
// positions of its arguments that are names or keys.
struct stringArgChecker {
  std::string_view Package;
  std::string_view Receiver;
  std::string_view Name;
  std::vector<int> ArgIndexes;
};

std::vector<stringArgChecker> makeTrackedFunctions() {
  struct group {
    std::string_view pkg;
    std::string_view receiver;
    std::vector<std::string_view> names;
  };
  const group groups[] = {
      {"os", "", {"Getenv", "LookupEnv", "Setenv", "Unsetenv", "ExpandEnv"}},
      {"net/http", "Header", {"Set", "Add", "Get", "Del"}},
      {"net/url", "Values", {"Set", "Add", "Get", "Del"}},
      {"reflect", "Type", {"FieldByName", "MethodByName"}},
      {"reflect", "Value", {"FieldByName", "MethodByName"}},
      {"plugin", "Plugin", {"Lookup"}},
  };
  std::vector<stringArgChecker> all;
  for (const group& g : groups) {
    for (std::string_view name : g.names) all.push_back({g.pkg, g.receiver, name, {0}});
  }
  return all;
}

// trackedFunctions are the calls whose first argument is an environment
// variable, a header or query key, a field or method name, or a symbol.
const std::vector<stringArgChecker> trackedFunctions = makeTrackedFunctions();

// wellknownFunctions gives, per package, the parameter names that take a
// flag's name in every function and method of the package.
const std::map<std::string_view, std::vector<std::string_view>> wellknownFunctions = {
    {kPflagPath, {"name"}},
    {kCobraPath, {"name", "flagname"}},
    {"flag", {"name"}},
};

// hasSuspiciousSpace reports whether value's one space (U+0020 only) is its
// first or its last byte, not both: "name " and " name", not "name  ".
bool hasSuspiciousSpace(std::string_view value) {
  if (value.size() < 2 || std::count(value.begin(), value.end(), ' ') != 1) return false;
  return (value.front() == ' ') != (value.back() == ' ');
}

// containsSpaceInside reports whether value still holds a space once the
// white space at both of its ends is cut off.
bool containsSpaceInside(std::string_view value) {
  size_t begin = value.size();  // the first byte that is not white space
  size_t end = 0;               // just after the last such character
  for (size_t i = 0; i < value.size();) {
    base::utf8::DecodedRune decoded = base::utf8::DecodeRune(value, i);
    if (!base::unicode::IsSpace(decoded.rune)) {
      begin = std::min(begin, i);
      end = i + decoded.size;
    }
    i += decoded.size;
  }
  return begin < end && value.substr(begin, end - begin).find(' ') != std::string_view::npos;
}

// isSpacedValue reports whether value is spaced on purpose, which silences
// the construct it belongs to.
bool isSpacedValue(std::string_view value) {
  if (value.empty()) return true;
  if (value.front() == ' ' && value.back() == ' ') return true;
  return containsSpaceInside(value);
}

// tryGetConstStringVal is the text of expr's constant value; nullopt when
// none is recorded or the constant is not a string.
std::optional<std::string> tryGetConstStringVal(const ast::Expr* expr, const types::Info* info) {
  const types::constant::Value* value = utils::GetConstValue(expr, info);
  if (value == nullptr || value->kind() != types::constant::Kind::String) return std::nullopt;
  return std::string(value->StringVal());
}

// tryGetStructType is the declared name of a literal's named struct type,
// through one pointer level (an element literal of []*T is recorded as *T)
// and aliases, the generic type's for an instance; nullptr otherwise.
const types::TypeName* tryGetStructType(const types::Info* info, const ast::CompositeLit& literal) {
  const types::Type* t = types::Unalias(info->TypeOf(&literal));
  if (const auto* ptr = types::As<types::Pointer>(t)) t = types::Unalias(ptr->Elem());
  const auto* named = types::As<types::Named>(t);
  if (named == nullptr || !types::Is<types::Struct>(named->Underlying())) return nullptr;
  return named->Origin()->Obj();
}

// signatureOf is the function signature of the object that call's callee
// denotes, or nullptr.
const types::Signature* signatureOf(const ast::CallExpr& call, const types::Info* info) {
  const types::Object* callee = utils::GetCallType(&call, info);
  if (callee == nullptr || callee->Type() == nullptr) return nullptr;
  return types::As<types::Signature>(callee->Type()->Underlying());
}

// getParamName is the name of the parameter that receives arg, the
// variadic one for the arguments at and after its position; empty when
// the callee's signature is unknown or arg is not an argument of call.
std::string getParamName(const ast::CallExpr& call, const types::Info* info, const ast::Expr* arg) {
  int at = -1;
  for (size_t i = 0; i < call.Args.size() && at < 0; ++i) {
    if (call.Args[i] == arg) at = static_cast<int>(i);
  }
  const types::Signature* sig = signatureOf(call, info);
  if (at < 0 || sig == nullptr) return "";
  const types::Tuple& params = *sig->Params();
  if (sig->Variadic() && params.Len() > 0 && at >= params.Len() - 1) {
    return std::string(params.At(params.Len() - 1)->Name());
  }
  if (at >= params.Len()) return "";
  return std::string(params.At(at)->Name());
}

// suspiciousArg is an argument whose constant text has a stray space.
struct suspiciousArg {
  const ast::Expr* arg = nullptr;
  std::string value;
};

// isErrorCaseWellknownFunction looks for an argument with a stray space
// among those that the callee, a function or method of pkg, takes through
// a parameter named as a flag's name. A spaced argument ends the search.
std::optional<suspiciousArg> isErrorCaseWellknownFunction(const ast::CallExpr& call,
                                                          const analysis::RuleContext& ctx,
                                                          std::string_view pkg) {
  auto names = wellknownFunctions.find(pkg);
  if (names == wellknownFunctions.end()) return std::nullopt;
  const types::Signature* sig = signatureOf(call, ctx.TypesInfo);
  if (sig == nullptr) return std::nullopt;
  const types::Tuple& params = *sig->Params();
  for (int i = 0; i < params.Len() && i < static_cast<int>(call.Args.size()); ++i) {
    const std::vector<std::string_view>& wanted = names->second;
    if (std::find(wanted.begin(), wanted.end(), params.At(i)->Name()) == wanted.end()) continue;
    std::optional<std::string> value = tryGetConstStringVal(call.Args[i], ctx.TypesInfo);
    if (!value) continue;
    if (isSpacedValue(*value)) return std::nullopt;
    if (hasSuspiciousSpace(*value)) return suspiciousArg{call.Args[i], *value};
  }
  return std::nullopt;
}

// trackedArg looks for an argument with a stray space at the examined
// positions of a tracked function's call.
std::optional<suspiciousArg> trackedArg(const ast::CallExpr& call, const utils::CallFullName& name,
                                        const types::Info* info) {
  auto entry = std::find_if(
      trackedFunctions.begin(), trackedFunctions.end(), [&](const stringArgChecker& c) {
        return c.Package == name.Package && c.Name == name.Name && c.Receiver == name.Receiver;
      });
  if (entry == trackedFunctions.end()) return std::nullopt;
  for (int at : entry->ArgIndexes) {
    if (at >= static_cast<int>(call.Args.size())) return std::nullopt;
    std::optional<std::string> value = tryGetConstStringVal(call.Args[at], info);
    if (!value) continue;
    if (isSpacedValue(*value)) return std::nullopt;
    if (hasSuspiciousSpace(*value)) return suspiciousArg{call.Args[at], *value};
  }
  return std::nullopt;
}

bool isStringKeyedMap(const types::Type& type) {
  const auto* map = types::As<types::Map>(type.Underlying());
  return map != nullptr && map->Key() != nullptr &&
         types::Identical(map->Key()->Underlying(), types::Typ(types::BasicKind::String));
}

// keyedElement is the first element of literal keyed by the identifier
// name, or nullptr.
const ast::KeyValueExpr* keyedElement(const ast::CompositeLit& literal, std::string_view name) {
  for (const ast::Expr* element : literal.Elts) {
    const auto* pair = ast::As<ast::KeyValueExpr>(element);
    const auto* key = pair == nullptr ? nullptr : ast::As<ast::Ident>(pair->Key);
    if (key != nullptr && key->Name == name) return pair;
  }
  return nullptr;
}

}  // namespace

namespace v8039 {
namespace {

std::string side(std::string_view value) {
  return !value.empty() && value.front() == ' ' ? "leading" : "trailing";
}

// quotedIn is " 'value'", the value as the detailed texts insert it.
std::string quotedIn(std::string_view value) { return " '" + std::string(value) + "'"; }

}  // namespace

Texts StructTagTexts(std::string_view value) {
  const std::string start = "Suspicious " + side(value) + " whitespace in the value";
  const std::string end = " of the struct tag.";
  return {start + end, start + quotedIn(value) + end};
}

Texts MapKeyTexts(std::string_view value) {
  const std::string start = "Suspicious " + side(value) + " whitespace in the value";
  const std::string end = " of the map key.";
  return {start + end, start + quotedIn(value) + end};
}

Texts StructFieldTexts(std::string_view value, std::string_view field, std::string_view typeName) {
  const std::string start = "Suspicious " + side(value) + " whitespace in the value";
  const std::string end = " written to the '" + std::string(field) + "' field of the '" +
                          std::string(typeName) + "' struct.";
  return {start + end, start + quotedIn(value) + end};
}

Texts CallArgTexts(std::string_view value, std::string_view callee, std::string_view kind,
                   std::string_view param) {
  const std::string start = "Suspicious " + side(value) + " whitespace in the value";
  std::string end =
      " passed to the '" + std::string(callee) + "' " + std::string(kind) + " as an argument";
  end += param.empty() ? "." : " for the '" + std::string(param) + "' parameter.";
  return {start + end, start + quotedIn(value) + end};
}

}  // namespace v8039

std::unique_ptr<analysis::Rule> strayWhitespaceRule::NewRule() const {
  return std::make_unique<strayWhitespaceRule>();
}

void strayWhitespaceRule::addWarning(const ast::Node& at, const v8039::Texts& texts,
                                     analysis::RuleContext& ctx) const {
  ctx.AddWarning(analysis::NewWarningAtNodes(*this, {&at}, texts.message, kLevel)
                     .WithVerbose(texts.detailed)
                     .Build());
}

void strayWhitespaceRule::VisitField(const ast::Field& node, analysis::RuleContext& ctx) {
  if (utils::IsTestFile(ctx.FileName) || node.Tag == nullptr) return;
  std::string_view tag = node.Tag->Value;
  while (!tag.empty() && tag.front() == '`') tag.remove_prefix(1);
  while (!tag.empty() && tag.back() == '`') tag.remove_suffix(1);
  std::optional<std::string> recorded;
  for (std::string_view key : tags) {
    std::optional<std::string> value = utils::LookupStructTag(tag, key);
    if (!value) continue;
    std::string name = value->substr(0, value->find(','));
    if (isSpacedValue(name)) return;
    if (!hasSuspiciousSpace(name)) continue;
    if (recorded) return;
    recorded = name;
  }
  if (!recorded) return;
  addWarning(node, v8039::StructTagTexts(*recorded), ctx);
}

void strayWhitespaceRule::VisitCompositeLit(const ast::CompositeLit& node,
                                            analysis::RuleContext& ctx) {
  if (utils::IsTestFile(ctx.FileName) || ctx.TypesInfo == nullptr) return;
  const types::Type* type = ctx.TypesInfo->TypeOf(&node);
  if (type == nullptr) return;
  if (processMapCase(node, *type, ctx)) return;
  processFieldCase(node, ctx);
}

bool strayWhitespaceRule::processMapCase(const ast::CompositeLit& node, const types::Type& type,
                                         analysis::RuleContext& ctx) const {
  if (!isStringKeyedMap(type)) return false;
  const ast::KeyValueExpr* found = nullptr;
  std::string value;
  for (const ast::Expr* element : node.Elts) {
    const auto* pair = ast::As<ast::KeyValueExpr>(element);
    if (pair == nullptr) continue;
    std::optional<std::string> key = tryGetConstStringVal(pair->Key, ctx.TypesInfo);
    if (!key) continue;
    if (isSpacedValue(*key)) return false;
    if (!hasSuspiciousSpace(*key)) continue;
    if (found != nullptr) return false;
    found = pair;
    value = *key;
  }
  if (found == nullptr) return false;
  addWarning(*found, v8039::MapKeyTexts(value), ctx);
  return true;
}

bool strayWhitespaceRule::processFieldCase(const ast::CompositeLit& node,
                                           analysis::RuleContext& ctx) const {
  const types::TypeName* typeName = tryGetStructType(ctx.TypesInfo, node);
  if (typeName == nullptr || typeName->Pkg() == nullptr) return false;
  const ast::Expr* found = nullptr;
  std::string value;
  const stringFieldChecker* field = nullptr;
  for (const stringFieldChecker& entry : trackedFields) {
    if (entry.Package != typeName->Pkg()->Path() || entry.Type != typeName->Name()) continue;
    const ast::KeyValueExpr* pair = keyedElement(node, entry.Name);
    if (pair == nullptr) continue;
    const ast::Expr* written = pair->Value;
    std::optional<std::string> text = tryGetConstStringVal(written, ctx.TypesInfo);
    if (!text) continue;
    if (isSpacedValue(*text)) return false;
    if (!hasSuspiciousSpace(*text)) continue;
    if (found != nullptr) return false;
    found = written;
    value = *text;
    field = &entry;
  }
  if (found == nullptr) return false;
  addWarning(*found, v8039::StructFieldTexts(value, field->Name, field->Type), ctx);
  return true;
}

void strayWhitespaceRule::VisitCallExpr(const ast::CallExpr& node, analysis::RuleContext& ctx) {
  if (utils::IsTestFile(ctx.FileName)) return;
  std::optional<utils::CallFullName> name = utils::GetCallFullName(ctx.TypesInfo, &node);
  if (!name) return;
  std::optional<suspiciousArg> found = isErrorCaseWellknownFunction(node, ctx, name->Package);
  if (!found) found = trackedArg(node, *name, ctx.TypesInfo);
  if (!found) return;
  const char* kind = name->Receiver.empty() ? "function" : "method";
  std::string param = getParamName(node, ctx.TypesInfo, found->arg);
  addWarning(*found->arg, v8039::CallArgTexts(found->value, name->Name, kind, param), ctx);
}

std::unique_ptr<analysis::Rule> NewV8039Rule() { return std::make_unique<strayWhitespaceRule>(); }

}  // namespace quarlo::rules
