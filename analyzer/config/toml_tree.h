// Settings files as TOML trees: reading them and looking keys up without
// regard to letter case.
#pragma once

#include <toml++/toml.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::config {

// TomlTree is the outcome of ReadTomlFile: the parsed document, or an error
// and an empty table.
struct TomlTree {
  toml::table table;
  analyzerErrors::Error error;
};

// ReadTomlFile reads and parses the file at path. Anything but a readable
// regular file holding valid UTF-8 TOML is an error naming the file.
TomlTree ReadTomlFile(const std::string& path);

// ParseTomlText parses text; sourceName names it in error messages. Text
// beyond the limits of settings_text_limits.h is refused unparsed, with the
// line where it went past them.
TomlTree ParseTomlText(std::string_view text, const std::string& sourceName);

// PruneEmptyTables removes, recursively, every table value that is empty or
// becomes empty, so that such a table counts as not written.
void PruneEmptyTables(toml::table& table);

// KeyLookup is the outcome of FindKey: the node (nullptr when absent), or an
// error when two keys of the table differ only in letter case.
struct KeyLookup {
  const toml::node* node = nullptr;
  analyzerErrors::Error error;
};

// FindKey looks key up in table, ignoring letter case.
KeyLookup FindKey(const toml::table& table, std::string_view key);

// HasKeyPath reports whether the chain of keys leads to a node in table.
bool HasKeyPath(const toml::table& table, std::initializer_list<std::string_view> keys);

// TomlTypeName names the TOML type of node for messages, e.g. "integer".
std::string_view TomlTypeName(const toml::node& node);

}  // namespace quarlo::config
