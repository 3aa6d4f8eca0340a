/*
 * Lists every entry under a root, in name order, as TreeItems that HashItem feeds into a key.
 * Directories are descended iteratively, skipping version control directories and one given
 * directory; symbolic links are recorded but never descended. Source files carry a SHA-256 of
 * their contents; Go files also carry their imports, and go.mod and go.work files have their
 * replace and use targets collected, where a target outside the root marks the tree uncacheable.
 * The directive helpers parse those files line by line without a full parser.
 */
#include "analyzer/cache/tree.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "analyzer/pathutil/text.h"
#include "base/sha256/sha256.h"

namespace quarlo::cache {
namespace {

namespace fs = std::filesystem;

// Names are compared exactly, at any depth of the tree.
constexpr std::array<std::string_view, 4> kVersionControlDirs = {".git", ".hg", ".svn", ".bzr"};

// kMaxKeptBytes bounds how much of a Go, go.mod or go.work file is kept to
// read its imports or directives; the go command refuses far smaller
// go.mod files, and a Go file's imports come first.
constexpr size_t kMaxKeptBytes = size_t{16} << 20;

std::string digestBytes(const base::sha256::Digest& digest) {
  // The digest is kept as its raw bytes, not as hex.
  return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

// fileDigest is the SHA-256 of the file at path; empty when it cannot be
// read, with the reason in why. With text, the file's first kMaxKeptBytes
// are kept there too.
std::string fileDigest(const std::string& path, std::string& why, std::string* text) {
  // No O_NOFOLLOW here: a linked source is digested by its target's contents.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // The reason holds the errno number and takes the digest's place in contents, so an unreadable
    // file still gives the key a fixed text.
    why = "unreadable " + std::to_string(errno);
    return {};
  }
  base::sha256::Hasher h;
  std::array<char, 1 << 16> buffer;
  for (;;) {
    ssize_t n = read(fd, buffer.data(), buffer.size());
    // A read interrupted by a signal is retried rather than treated as a failure.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = "unreadable " + std::to_string(errno);
      close(fd);
      return {};
    }
    if (n == 0) break;
    std::string_view piece(buffer.data(), static_cast<size_t>(n));
    h.Write(piece);
    // text stops growing once it reaches kMaxKeptBytes, so it can pass that bound by at most one
    // 64 KiB buffer, while the digest still covers the whole file.
    if (text != nullptr && text->size() < kMaxKeptBytes) text->append(piece);
  }
  close(fd);
  return digestBytes(h.Sum());
}

// root is a reference to WalkTree's argument, which outlives the walk.
struct walkState {
  const std::string& root;
  fs::path skipped;  // a directory left out, or empty
  Tree tree;
};

// Relative targets resolve against the directory of the go.mod or go.work file, not against the
// root.
void addReplacements(walkState& state, const TreeItem& item, const fs::path& path) {
  std::string dir = path.parent_path().string();
  std::string outside = localReplacementOutside(item.text, dir, state.root);
  // Only the first outside target is reported; once one is found, this file's targets inside the
  // root are not collected either.
  if (!outside.empty()) {
    if (state.tree.uncacheable.empty()) {
      state.tree.uncacheable = item.relative + " names a directory outside the project: " + outside;
    }
    return;
  }
  for (std::string& target : localReplacements(item.text, dir)) {
    state.tree.replacements.push_back(std::move(target));
  }
}

void addFile(walkState& state, const fs::path& path, const std::string& relative, bool isSymlink) {
  TreeItem item;
  item.relative = relative;
  std::string name = path.filename().string();
  std::error_code ec;
  // The link's own text is recorded, so pointing a link elsewhere changes the key even when the
  // kind of its target stays the same.
  if (isSymlink) {
    item.isLink = true;
    item.link = fs::read_symlink(path, ec).string();
  }
  // status follows links; a broken link or an unreadable target is neither a regular file nor a
  // directory and so becomes Special.
  fs::file_status target = fs::status(path, ec);
  // A link to a directory becomes LinkedDir and is not descended, because walk descends only what
  // symlink_status calls a directory.
  if (!fs::is_regular_file(target)) {
    item.kind = fs::is_directory(target) ? TreeItem::Kind::LinkedDir : TreeItem::Kind::Special;
  } else if (!isSourceName(name)) {
    item.kind = TreeItem::Kind::File;
  } else {
    item.kind = TreeItem::Kind::Source;
    // go.sum is digested but its text is not kept; only go.mod and go.work are parsed for
    // directives.
    bool moduleFile = name == "go.mod" || name == "go.work";
    bool goFile = name.ends_with(".go");
    std::string why;
    std::string digest =
        fileDigest(path.string(), why, moduleFile || goFile ? &item.text : nullptr);
    item.contents = why.empty() ? digest : why;
    if (goFile) {
      item.imports = ScanGoImports(item.text);
      // A Go file's text is dropped once its imports are scanned, so a large tree does not hold
      // every Go file in memory.
      item.text.clear();
      item.text.shrink_to_fit();
    }
    if (moduleFile) addReplacements(state, item, path);
  }
  state.tree.items.push_back(std::move(item));
}

void addDir(walkState& state, TreeItem::Kind kind, std::string relative, std::string detail = {}) {
  TreeItem item;
  item.kind = kind;
  item.relative = std::move(relative);
  item.contents = std::move(detail);
  state.tree.items.push_back(std::move(item));
}

bool isVersionControlDir(const std::string& name) {
  return std::find(kVersionControlDirs.begin(), kVersionControlDirs.end(), name) !=
         kVersionControlDirs.end();
}

// walk lists the tree under top in name order, iteratively, so that a deep
// tree cannot exhaust the stack.
void walk(walkState& state, const fs::path& top) {
  // pending is a stack of directories still to list, each with its path relative to the root; the
  // root's own relative path is empty.
  std::vector<std::pair<fs::path, std::string>> pending = {{top, ""}};
  while (!pending.empty()) {
    auto [dir, relative] = std::move(pending.back());
    pending.pop_back();
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      entries.push_back(*it);
    }
    // An unlistable directory is recorded with its error code, and the entries listed before the
    // error are still added.
    if (ec) addDir(state, TreeItem::Kind::Unlistable, relative, std::to_string(ec.value()));
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) {
                // Sorting by the names' bytes makes the order, and so the key, independent of the
                // order in which the system lists entries.
                return a.path().filename().native() < b.path().filename().native();
              });
    std::vector<std::pair<fs::path, std::string>> subdirs;
    for (const fs::directory_entry& entry : entries) {
      std::string name = entry.path().filename().string();
      std::string child = relative.empty() ? name : relative + "/" + name;
      std::error_code statError;
      // symlink_status does not follow links, so a link to a directory goes to addFile and a link
      // cycle cannot make the walk loop.
      fs::file_status st = entry.symlink_status(statError);
      if (fs::is_directory(st)) {
        if (isVersionControlDir(name) ||
            (!state.skipped.empty() && entry.path().lexically_normal() == state.skipped)) {
          continue;
        }
        // A directory's own item is added before any of its contents.
        addDir(state, TreeItem::Kind::Dir, child);
        subdirs.emplace_back(entry.path(), child);
        continue;
      }
      addFile(state, entry.path(), child, fs::is_symlink(st));
    }
    // Visited in name order: the last pushed is taken first.
    for (auto it = subdirs.rbegin(); it != subdirs.rend(); ++it) pending.push_back(std::move(*it));
  }
}

// firstToken is the first word of s, without the quotes of a quoted one.
std::string firstToken(std::string_view s) {
  s = pathutil::TrimSpace(s);
  if (!s.empty() && (s[0] == '"' || s[0] == '`')) {
    // An unclosed quote takes the rest of the line.
    size_t close = s.find(s[0], 1);
    return std::string(s.substr(1, close == std::string_view::npos ? s.npos : close - 1));
  }
  // An unquoted word ends at a space or tab, so "../a v1.0.0" gives "../a".
  return std::string(s.substr(0, s.find_first_of(" \t")));
}

bool isFilePath(std::string_view p) {
  // Module paths such as example.com/x or a bare word are not file paths, so their replacements
  // are ignored.
  return p == "." || p == ".." || p.starts_with("./") || p.starts_with("../") || p.starts_with("/");
}

bool isBelow(const fs::path& path, const fs::path& root) {
  // Components are compared, not characters: /r/dir/inside is below /r/dir, /r/dirx is not, and
  // the root itself counts as below. A trailing empty component from a root ending in a slash is
  // accepted.
  auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return r == root.end() || (r->empty() && std::next(r) == root.end());
}

// directiveTarget is the file system path that one line of a go.mod or
// go.work file names in a replace or use directive, tracking in block the
// parenthesised block the line stands in; empty when it names none.
std::string directiveTarget(std::string_view line, int& block) {
  enum { none, useBlock, replaceBlock };
  // A line comment is cut before the directive is read.
  line = pathutil::TrimSpace(line.substr(0, line.find("//")));
  // A closing parenthesis ends either kind of block.
  if (block != none && line == ")") {
    block = none;
    return {};
  }
  if (line.starts_with("use") && pathutil::TrimSpace(line.substr(3)).starts_with("(")) {
    block = useBlock;
  } else if (line.starts_with("replace") && pathutil::TrimSpace(line.substr(7)).starts_with("(")) {
    block = replaceBlock;
  } else if (block == useBlock) {
    return firstToken(line);
  } else if (line.starts_with("use ") || line.starts_with("use\t")) {
    return firstToken(line.substr(4));
  } else if (block == replaceBlock || line.starts_with("replace ") ||
             line.starts_with("replace\t")) {
    size_t arrow = line.find("=>");
    if (arrow != std::string_view::npos) return firstToken(line.substr(arrow + 2));
  }
  return {};
}

}  // namespace

bool isSourceName(std::string_view name) {
  // Suffixes are compared case-sensitively, which is why .s and .S, and .f and .F, are listed
  // apart.
  static constexpr std::array<std::string_view, 20> kSourceSuffixes = {
      ".go", ".c", ".h",  ".cc", ".cpp", ".cxx", ".hh",  ".hpp",  ".hxx",  ".m",
      ".s",  ".S", ".sx", ".f",  ".F",   ".for", ".f90", ".syso", ".swig", ".swigcxx"};
  // Module files match by their whole name, so a vendor modules.txt at any depth counts as a
  // source.
  if (isModuleFileName(name)) return true;
  for (std::string_view suffix : kSourceSuffixes) {
    if (name.ends_with(suffix)) return true;
  }
  return false;
}

bool isModuleFileName(std::string_view name) {
  static constexpr std::array<std::string_view, 5> kModuleFiles = {"go.mod", "go.sum", "go.work",
                                                                   "go.work.sum", "modules.txt"};
  return std::find(kModuleFiles.begin(), kModuleFiles.end(), name) != kModuleFiles.end();
}

std::vector<std::string> localReplacements(std::string_view text, const std::string& dir) {
  std::vector<std::string> found;
  int block = 0;
  for (std::string_view line : pathutil::SplitAll(text, '\n')) {
    std::string target = directiveTarget(line, block);
    // An empty target or a module path is skipped.
    if (!isFilePath(target)) continue;
    // With dir /r/dir, ../a normalizes to /r/a; an absolute target is taken as it stands.
    fs::path resolved = (fs::path(dir) / target).lexically_normal();
    if (target.starts_with("/")) resolved = fs::path(target).lexically_normal();
    std::string path = resolved.string();
    // Normalizing "." gives a trailing slash, as in /r/dir/, which is dropped; a lone "/" is kept.
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    found.push_back(std::move(path));
  }
  return found;
}

std::string modulePathOf(std::string_view goMod) {
  for (std::string_view line : pathutil::SplitAll(goMod, '\n')) {
    line = pathutil::TrimSpace(line.substr(0, line.find("//")));
    if (!line.starts_with("module")) continue;
    std::string_view rest = line.substr(6);
    bool separated =
        !rest.empty() && (rest[0] == ' ' || rest[0] == '\t' || rest[0] == '"' || rest[0] == '`');
    if (!separated) continue;  // "modulex", or a directive without a path
    return firstToken(rest);
  }
  return {};
}

std::string localReplacementOutside(std::string_view text, const std::string& dir,
                                    const std::string& root) {
  // The root is normalized so that /r/dir and /r/dir/ compare alike in isBelow.
  fs::path rootPath = fs::path(root).lexically_normal();
  for (std::string& target : localReplacements(text, dir)) {
    // Targets are checked in file order and the first outside the root is returned.
    if (!isBelow(fs::path(target), rootPath)) return target;
  }
  return {};
}

Tree WalkTree(const std::string& root, const std::string& skipped) {
  walkState state{root, {}, {}};
  // skipped is normalized to match the normalized entry paths that walk compares it with.
  if (!skipped.empty()) state.skipped = fs::path(skipped).lexically_normal();
  walk(state, root);
  return std::move(state.tree);
}

void HashItem(const TreeItem& item, KeyHasher& hasher) {
  // The link text is hashed before the kind's field, so a link and a plain entry with the same
  // name and kind give different input.
  if (item.isLink) hasher.Field("link", item.link);
  switch (item.kind) {
    case TreeItem::Kind::Dir:
      // Each kind has its own tag, so a directory and a file of one name differ; a File enters
      // only by name, so its contents never change the key.
      hasher.Field("dir", item.relative);
      return;
    case TreeItem::Kind::File:
      hasher.Field("file", item.relative);
      return;
    case TreeItem::Kind::Source:
      hasher.Field("source", item.relative);
      hasher.Field("contents", item.contents);
      return;
    case TreeItem::Kind::LinkedDir:
      hasher.Field("linked dir", item.relative);
      return;
    case TreeItem::Kind::Special:
      hasher.Field("special", item.relative);
      return;
    case TreeItem::Kind::Unlistable:
      // The error code is part of the field, so a different listing error changes the key.
      hasher.Field("unlistable", item.relative + " " + item.contents);
      return;
  }
}

}  // namespace quarlo::cache
