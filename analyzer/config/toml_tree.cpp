/*
 * Turns settings files into TOML trees and offers lookups over them that ignore letter case.
 * ReadTomlFile reads a regular file within a size bound and hands the text to ParseTomlText.
 * ParseTomlText refuses oversized text and text past the shape limits before toml::parse runs, and
 * turns parse exceptions into errors with line and column. Errors travel in TomlTree with an empty
 * table rather than being thrown. FindKey, HasKeyPath, PruneEmptyTables and TomlTypeName work on
 * the parsed tables afterwards.
 */
#include "analyzer/config/toml_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "analyzer/config/settings_text_limits.h"
#include "base/sys/system_error_text.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::config {
namespace {

using analyzerErrors::Error;
using analyzerErrors::NewError;

// The file limit equals the text limit, so any file that passes the size checks also passes
// ParseTomlText's size check.
constexpr off_t kMaxSettingsFileSize = static_cast<off_t>(kMaxSettingsTextSize);

Error systemError(std::string_view op, const std::string& path, int code) {
  return NewError(base::sys::SystemErrorText(op, path, code));
}

Error refused(const std::string& path, std::string_view reason) {
  return NewError("read " + path + ": " + std::string(reason));
}

Error tooLarge(const std::string& path) {
  return refused(path, "the file is too large: a settings file holds at most " +
                           std::to_string(kMaxSettingsTextSize) + " bytes");
}

// Only ASCII letters are folded. Other bytes, including those of UTF-8 sequences, must match
// exactly.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalFold(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

// readWholeFile reads a regular file; other kinds of file (a directory, a
// pipe, a device) are refused before they are opened, so nothing blocks.
Error readWholeFile(const std::string& path, std::string& text) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return systemError("stat", path, errno);
  // stat follows symbolic links, so a link to a regular file is accepted.
  if (S_ISDIR(info.st_mode)) return refused(path, "is a directory");
  if (!S_ISREG(info.st_mode)) return refused(path, "not a regular file");
  // The stat size is checked before opening, and the read loop checks the size again as text
  // accumulates.
  if (info.st_size > kMaxSettingsFileSize) return tooLarge(path);
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return systemError("open", path, errno);
  text.clear();
  char buffer[8192];
  while (true) {
    ssize_t n = read(fd, buffer, sizeof(buffer));
    // A read interrupted by a signal is retried.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // errno is saved before close, which may overwrite it.
      int code = errno;
      close(fd);
      return systemError("read", path, code);
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    // Text that grows past the limit while being read is caught after at most one more buffer.
    if (static_cast<off_t>(text.size()) > kMaxSettingsFileSize) {
      close(fd);
      return tooLarge(path);
    }
  }
  close(fd);
  return nullptr;
}

}  // namespace

TomlTree ParseTomlText(std::string_view text, const std::string& sourceName) {
  TomlTree tree;
  // The name is quoted for messages, as in "hostile.toml" with the quotes.
  const std::string source = gomodel::strconv::Quote(sourceName);
  // The size check comes first, so the shape scanner never walks an oversized text.
  if (text.size() > kMaxSettingsTextSize) {
    tree.error = NewError("cannot parse " + source + ": the text is larger than " +
                          std::to_string(kMaxSettingsTextSize) + " bytes");
    return tree;
  }
  // The parser must never see a text that could exhaust the stack.
  if (auto violation = CheckSettingsTextLimits(text)) {
    tree.error = NewError("cannot parse " + source + " at line " + std::to_string(violation->line) +
                          ": " + violation->reason);
    return tree;
  }
  try {
    tree.table = toml::parse(text, std::string_view(sourceName));
  } catch (const toml::parse_error& err) {
    // The line and column are those of the start of the source region the parser reports.
    const auto& where = err.source().begin;
    tree.error =
        NewError("cannot parse " + source + " at line " + std::to_string(where.line) + ", column " +
                 std::to_string(where.column) + ": " + std::string(err.description()));
  }
  return tree;
}

TomlTree ReadTomlFile(const std::string& path) {
  std::string text;
  // On a read error the tree holds an empty table and the error, and no parse is attempted.
  if (Error err = readWholeFile(path, text)) return {toml::table{}, err};
  return ParseTomlText(text, path);
}

// The recursion is as deep as the tree, which the text limits keep shallow.
void PruneEmptyTables(toml::table& table) {
  // Keys are collected during the loop and erased only after it, so the table is not changed while
  // it is being iterated.
  std::vector<std::string> empty;
  for (auto&& [key, node] : table) {
    if (auto* child = node.as_table()) {
      PruneEmptyTables(*child);
      // Children are pruned first, so a table that holds only empty tables becomes empty and goes
      // too. For example, a = { b = {} } leaves no a.
      if (child->empty()) empty.emplace_back(key.str());
    }
  }
  for (const auto& key : empty) table.erase(key);
}

KeyLookup FindKey(const toml::table& table, std::string_view key) {
  KeyLookup found;
  std::string_view foundKey;
  // The scan continues after a match, so a second key that differs only in letter case is still
  // found.
  for (auto&& [name, node] : table) {
    if (!equalFold(name.str(), key)) continue;
    if (found.node != nullptr) {
      found.error = NewError("the keys " + gomodel::strconv::Quote(foundKey) + " and " +
                             gomodel::strconv::Quote(name.str()) + " differ only in letter case");
      // On a clash the node is cleared so that no value comes with the error. With keys "Rules"
      // and "rules", the message names both as written.
      found.node = nullptr;
      return found;
    }
    found.node = &node;
    foundKey = name.str();
  }
  return found;
}

bool HasKeyPath(const toml::table& table, std::initializer_list<std::string_view> keys) {
  const toml::table* current = &table;
  const toml::node* node = nullptr;
  for (auto key : keys) {
    // Only the intermediate nodes must be tables; the last key may name a node of any type.
    if (current == nullptr) return false;
    node = FindKey(*current, key).node;
    if (node == nullptr) return false;
    current = node->as_table();
  }
  // An empty list of keys gives false, since node stays null.
  return node != nullptr;
}

std::string_view TomlTypeName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table:
      return "table";
    case toml::node_type::array:
      return "array";
    case toml::node_type::string:
      return "string";
    case toml::node_type::integer:
      return "integer";
    case toml::node_type::floating_point:
      return "float";
    case toml::node_type::boolean:
      return "boolean";
    case toml::node_type::date:
      return "date";
    case toml::node_type::time:
      return "time";
    case toml::node_type::date_time:
      return "date-time";
    case toml::node_type::none:
      break;
  }
  // none falls through to here and is named "none".
  return "none";
}

}  // namespace quarlo::config
