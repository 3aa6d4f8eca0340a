#include "analyzer/cache/project_key.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/sha256/sha256.h"

namespace quarlo::cache {
namespace {

namespace fs = std::filesystem;

// keyHasher writes tagged, length-prefixed fields, so that no two different
// sequences of fields give the same bytes.
class keyHasher {
 public:
  void Field(std::string_view tag, std::string_view value) {
    raw(tag);
    raw(value);
  }
  Key Sum() { return h_.Sum(); }

 private:
  void raw(std::string_view bytes) {
    std::array<char, 8> length;
    for (int i = 0; i < 8; ++i) length[i] = static_cast<char>(uint64_t{bytes.size()} >> (8 * i));
    h_.Write({length.data(), length.size()});
    h_.Write(bytes);
  }

  base::sha256::Hasher h_;
};

constexpr std::array<std::string_view, 4> kVersionControlDirs = {".git", ".hg", ".svn", ".bzr"};

// kMaxModuleFileBytes bounds how much of a go.mod or go.work file is kept
// to read its directives; the go command refuses far smaller ones.
constexpr size_t kMaxModuleFileBytes = size_t{16} << 20;

std::string digestBytes(const base::sha256::Digest& digest) {
  return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

// fileDigest is the SHA-256 of the file at path; empty when it cannot be
// read, with the reason in why. With text, the file's first
// kMaxModuleFileBytes are kept there too.
std::string fileDigest(const std::string& path, std::string& why, std::string* text = nullptr) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = "unreadable " + std::to_string(errno);
    return {};
  }
  base::sha256::Hasher h;
  std::array<char, 1 << 16> buffer;
  for (;;) {
    ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = "unreadable " + std::to_string(errno);
      close(fd);
      return {};
    }
    if (n == 0) break;
    std::string_view piece(buffer.data(), static_cast<size_t>(n));
    h.Write(piece);
    if (text != nullptr && text->size() < kMaxModuleFileBytes) text->append(piece);
  }
  close(fd);
  return digestBytes(h.Sum());
}

struct walkState {
  keyHasher& hasher;
  const std::string& root;
  fs::path skipped;  // a directory left out, or empty
  std::string uncacheable;
};

void addFile(walkState& state, const fs::path& path, const std::string& relative, bool isSymlink) {
  std::string name = path.filename().string();
  std::error_code ec;
  if (isSymlink) state.hasher.Field("link", fs::read_symlink(path, ec).string());
  fs::file_status target = fs::status(path, ec);
  if (!fs::is_regular_file(target)) {
    state.hasher.Field(fs::is_directory(target) ? "linked dir" : "special", relative);
    return;
  }
  if (!isSourceName(name)) {
    state.hasher.Field("file", relative);
    return;
  }
  bool moduleFile = name == "go.mod" || name == "go.work";
  std::string why, text;
  std::string digest = fileDigest(path.string(), why, moduleFile ? &text : nullptr);
  state.hasher.Field("source", relative);
  state.hasher.Field("contents", why.empty() ? digest : why);
  if (moduleFile) {
    std::string outside = localReplacementOutside(text, path.parent_path().string(), state.root);
    if (!outside.empty() && state.uncacheable.empty()) {
      state.uncacheable = relative + " names a directory outside the project: " + outside;
    }
  }
}

// walk digests the tree under dir in name order, iteratively, so that a deep
// tree cannot exhaust the stack.
void walk(walkState& state, const fs::path& top) {
  std::vector<std::pair<fs::path, std::string>> pending = {{top, ""}};
  while (!pending.empty()) {
    auto [dir, relative] = std::move(pending.back());
    pending.pop_back();
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      entries.push_back(*it);
    }
    if (ec) state.hasher.Field("unlistable", relative + " " + std::to_string(ec.value()));
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) {
                return a.path().filename().native() < b.path().filename().native();
              });
    std::vector<std::pair<fs::path, std::string>> subdirs;
    for (const fs::directory_entry& entry : entries) {
      std::string name = entry.path().filename().string();
      std::string child = relative.empty() ? name : relative + "/" + name;
      std::error_code statError;
      fs::file_status st = entry.symlink_status(statError);
      if (fs::is_directory(st)) {
        if (std::find(kVersionControlDirs.begin(), kVersionControlDirs.end(), name) !=
                kVersionControlDirs.end() ||
            (!state.skipped.empty() && entry.path().lexically_normal() == state.skipped)) {
          continue;
        }
        state.hasher.Field("dir", child);
        subdirs.emplace_back(entry.path(), child);
        continue;
      }
      addFile(state, entry.path(), child, fs::is_symlink(st));
    }
    // Visited in name order: the last pushed is taken first.
    for (auto it = subdirs.rbegin(); it != subdirs.rend(); ++it) pending.push_back(std::move(*it));
  }
}

std::string_view trimSpace(std::string_view s) {
  size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

// firstToken is the first word of s, without the quotes of a quoted one.
std::string firstToken(std::string_view s) {
  s = trimSpace(s);
  if (!s.empty() && (s[0] == '"' || s[0] == '`')) {
    size_t close = s.find(s[0], 1);
    return std::string(s.substr(1, close == std::string_view::npos ? s.npos : close - 1));
  }
  return std::string(s.substr(0, s.find_first_of(" \t")));
}

bool isFilePath(std::string_view p) {
  return p == "." || p == ".." || p.starts_with("./") || p.starts_with("../") || p.starts_with("/");
}

bool isBelow(const fs::path& path, const fs::path& root) {
  auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return r == root.end() || (r->empty() && std::next(r) == root.end());
}

}  // namespace

bool isSourceName(std::string_view name) {
  static constexpr std::array<std::string_view, 5> kModuleFiles = {"go.mod", "go.sum", "go.work",
                                                                   "go.work.sum", "modules.txt"};
  static constexpr std::array<std::string_view, 20> kSourceSuffixes = {
      ".go", ".c", ".h",  ".cc", ".cpp", ".cxx", ".hh",  ".hpp",  ".hxx",  ".m",
      ".s",  ".S", ".sx", ".f",  ".F",   ".for", ".f90", ".syso", ".swig", ".swigcxx"};
  for (std::string_view file : kModuleFiles) {
    if (name == file) return true;
  }
  for (std::string_view suffix : kSourceSuffixes) {
    if (name.ends_with(suffix)) return true;
  }
  return false;
}

std::string localReplacementOutside(std::string_view text, const std::string& dir,
                                    const std::string& root) {
  enum { none, useBlock, replaceBlock } block = none;
  fs::path rootPath = fs::path(root).lexically_normal();
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    line = trimSpace(line.substr(0, line.find("//")));
    std::string target;
    if (block != none && line == ")") {
      block = none;
      continue;
    }
    if (line.starts_with("use") && trimSpace(line.substr(3)).starts_with("(")) {
      block = useBlock;
    } else if (line.starts_with("replace") && trimSpace(line.substr(7)).starts_with("(")) {
      block = replaceBlock;
    } else if (block == useBlock) {
      target = firstToken(line);
    } else if (line.starts_with("use ") || line.starts_with("use\t")) {
      target = firstToken(line.substr(4));
    } else if (block == replaceBlock || line.starts_with("replace ") ||
               line.starts_with("replace\t")) {
      size_t arrow = line.find("=>");
      if (arrow != std::string_view::npos) target = firstToken(line.substr(arrow + 2));
    }
    if (!isFilePath(target)) continue;
    fs::path resolved = (fs::path(dir) / target).lexically_normal();
    if (target.starts_with("/")) resolved = fs::path(target).lexically_normal();
    if (isBelow(resolved, rootPath)) continue;
    std::string text = resolved.string();
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
  }
  return {};
}

std::string toolIdentity(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  return path + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_ino) + " " +
         std::to_string(st.st_dev);
}

ProjectKeyResult ProjectKey(const KeyInputs& inputs) {
  keyHasher hasher;
  hasher.Field("quarlo-golang project key", std::to_string(kEntryFormatVersion));
  for (const std::string& tool : inputs.Tools) hasher.Field("tool", tool);
  hasher.Field("settings", inputs.Settings);
  for (size_t i = 0; i < inputs.ModuleDirs.size(); ++i) {
    hasher.Field("module", inputs.ModuleDirs[i]);
    hasher.Field("go env", i < inputs.GoEnvironments.size() ? inputs.GoEnvironments[i] : "");
  }
  hasher.Field("root", inputs.Root);
  walkState state{hasher, inputs.Root, {}, {}};
  if (!inputs.CacheDir.empty()) state.skipped = fs::path(inputs.CacheDir).lexically_normal();
  walk(state, inputs.Root);
  return {hasher.Sum(), std::move(state.uncacheable)};
}

}  // namespace quarlo::cache
