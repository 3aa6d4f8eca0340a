/*
 * Prints constants and globals the way go/ssa writes them as operands; a constant with no Value
 * prints as the zero value of its type, built by zeroString.
 */
#include "gomodel/ssa/values.h"

#include <string>

#include "gomodel/ssa/program.h"
#include "gomodel/strconv/quote.h"
#include "gomodel/types/basic.h"
#include "gomodel/types/composite.h"
#include "gomodel/types/constant/value.h"
#include "gomodel/types/typestring.h"

namespace quarlo::gomodel::ssa {
namespace {

// zeroString is the zero value of t as go/ssa prints it.
std::string zeroString(const types::Type* t, const types::Qualifier& qf) {
  // With no type, the zero value prints as "nil".
  if (t == nullptr) return "nil";
  switch (t->kind()) {
    case types::TypeKind::Basic: {
      uint8_t info = static_cast<const types::Basic*>(t)->Info();
      if (info & types::BasicInfo::IsBoolean) return "false";
      if (info & types::BasicInfo::IsNumeric) return "0";
      if (info & types::BasicInfo::IsString) return "\"\"";
      return "nil";
    }
    case types::TypeKind::Named:
    case types::TypeKind::Alias:
      // Named and alias types print the zero value of their underlying type, so a named struct
      // shows its struct type followed by {}.
      return zeroString(t->Underlying(), qf);
    case types::TypeKind::Array:
    case types::TypeKind::Struct:
      return types::TypeString(t, qf) + "{}";
    case types::TypeKind::TypeParam:
      return "*new(" + types::TypeString(t, qf) + ")";
    default:
      return "nil";
  }
}

}  // namespace

std::string Const::RelString(const types::Package* from) const {
  types::Qualifier qf = types::RelativeTo(from);
  std::string s;
  if (Value == nullptr) {
    s = zeroString(Type(), qf);
  } else if (Value->kind() == types::constant::Kind::String) {
    std::string_view text = Value->StringVal();
    // A string longer than 20 bytes keeps its first 17 bytes plus "...", 20 bytes in all, before
    // quoting. The cut counts bytes and can split a multi-byte character, whose leftover bytes
    // Quote writes as \xNN escapes.
    constexpr size_t kMax = 20;
    s = strconv::Quote(text.size() > kMax ? std::string(text.substr(0, kMax - 3)) + "..."
                                          : std::string(text));
  } else {
    s = Value->ExactString();
  }
  if (Type() == nullptr) return s;
  return s + ":" + types::TypeString(Type(), qf);
}

std::string Global::String() const {
  // Without a package, only the bare name is printed.
  if (Pkg == nullptr) return std::string(name_);
  return std::string(Pkg->Path) + "." + std::string(name_);
}

}  // namespace quarlo::gomodel::ssa
