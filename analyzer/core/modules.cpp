#include "analyzer/core/modules.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/display/escape.h"

namespace quarlo::core {
namespace {

namespace fs = std::filesystem;
using analyzerErrors::Error;
using analyzerErrors::NewError;

Error walkError(const std::string& what, const fs::path& path, const std::error_code& ec) {
  return NewError(what + " " + base::display::Escape(path.native()) + ": " + ec.message());
}

// sortedEntries lists dir's entries by name in byte order.
Error sortedEntries(const fs::path& dir, std::vector<fs::directory_entry>& entries) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) entries.push_back(*it);
  if (ec) return walkError("cannot read directory", dir, ec);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.path().filename().native() < b.path().filename().native();
  });
  return nullptr;
}

// pendingDir is a directory whose entries the walk is going through.
struct pendingDir {
  std::vector<fs::directory_entry> entries;
  size_t next = 0;
};

// visit records entry when it is a go.mod file and says whether to descend
// into it. Only the root is examined through a link: the user named it, while
// a link inside the tree may lead anywhere, the tree itself included.
Error visit(const fs::directory_entry& entry, bool isRoot, GoModules& found, bool& descend) {
  std::error_code ec;
  fs::file_status status = isRoot ? entry.status(ec) : entry.symlink_status(ec);
  if (ec) return walkError("cannot examine", entry.path(), ec);
  descend = fs::is_directory(status);
  if (!descend && entry.path().filename() == "go.mod") {
    found.dirs.push_back(entry.path().parent_path().string());
  }
  return nullptr;
}

}  // namespace

GoModules findGoModules(const std::string& root) {
  GoModules found;
  std::error_code ec;
  fs::directory_entry top(fs::path(root), ec);
  if (ec) {
    found.error = walkError("cannot examine", root, ec);
    return found;
  }
  std::vector<pendingDir> stack;
  bool descend = false;
  found.error = visit(top, true, found, descend);
  if (found.error || !descend) return found;
  stack.emplace_back();
  found.error = sortedEntries(top.path(), stack.back().entries);
  while (!found.error && !stack.empty()) {
    pendingDir& current = stack.back();
    if (current.next == current.entries.size()) {
      stack.pop_back();
      continue;
    }
    fs::directory_entry entry = current.entries[current.next++];
    found.error = visit(entry, false, found, descend);
    if (found.error || !descend) continue;
    stack.emplace_back();
    found.error = sortedEntries(entry.path(), stack.back().entries);
  }
  return found;
}

}  // namespace quarlo::core
