// Reading struct tags by the convention of Go's reflect package.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarlo::utils {

// LookupStructTag returns the value of key in tag, a struct tag written by
// the convention of reflect.StructTag (key:"value" pairs separated by
// spaces, each value a double-quoted Go string), as StructTag.Lookup does:
// nullopt when key is absent, when the tag goes wrong before key's pair, or
// when key's value is not a valid string literal.
std::optional<std::string> LookupStructTag(std::string_view tag, std::string_view key);

}  // namespace quarlo::utils
