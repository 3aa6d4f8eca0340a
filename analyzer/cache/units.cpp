#include "analyzer/cache/units.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "analyzer/pathutil/clean.h"

namespace quarlo::cache {
namespace {

namespace fs = std::filesystem;

std::string_view parentOf(std::string_view relative) {
  size_t slash = relative.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : relative.substr(0, slash);
}

std::string_view baseOf(std::string_view relative) {
  size_t slash = relative.rfind('/');
  return slash == std::string_view::npos ? relative : relative.substr(slash + 1);
}

bool isBelowDir(std::string_view path, std::string_view dir) {
  return dir.empty() || path == dir || (path.starts_with(dir) && path[dir.size()] == '/');
}

// projectModule is one module directory of the run, as the tree names it.
struct projectModule {
  std::string relative;  // below the root; empty for the root itself
  std::string path;      // the module path
};

// fileSet is a part of a unit's files, with what they read: all of its own
// files, or its library, the files the package itself is built from (the
// sources of its directory but its tests), which is all that its importers
// read of it.
struct fileSet {
  KeyHasher hasher;
  bool cgo = false, embeds = false, wide = false;
  std::set<std::string> imports;  // directories below the root of the project's packages
  std::set<std::string> absent;   // directories of project modules it imports but holding none
  std::string digest;
};

// unitInfo is a unit while its key is worked out.
struct unitInfo {
  UnitKey key;
  std::string relative;  // its directory below the root
  fileSet own;
  fileSet library;
};

// unitFinder finds the units of a tree and keys them.
class unitFinder {
 public:
  unitFinder(const Tree& tree, const std::string& root, const std::vector<std::string>& moduleDirs)
      : tree_(tree), root_(root), moduleDirs_(moduleDirs) {}

  UnitKeys Find(KeyHasher inputs) {
    UnitKeys out;
    out.unavailable = readModules();
    if (out.unavailable.empty()) out.unavailable = checkReplacements();
    if (!out.unavailable.empty()) return out;
    findUnits();
    Key global = assignItems(inputs);
    for (size_t i = 0; i < units_.size(); ++i) {
      unitInfo& unit = units_[i];
      unit.key.key = filesKey(i, unit.own, "quarlo-golang unit key", global);
      unit.key.LibraryKey = filesKey(i, unit.library, "quarlo-golang library key", global);
      out.units.push_back(unit.key);
    }
    return out;
  }

 private:
  std::string readModules() {
    fs::path rootPath = fs::path(root_).lexically_normal();
    for (const std::string& dir : moduleDirs_) {
      std::string relative = fs::path(dir).lexically_normal().lexically_relative(rootPath).string();
      if (relative == ".") relative.clear();
      if (relative.starts_with("..")) return "the module " + dir + " lies outside the project";
      std::string goMod = pathutil::JoinPath(relative, "go.mod");
      const TreeItem* item = findItem(goMod);
      std::string path = item == nullptr ? std::string() : modulePathOf(item->text);
      if (path.empty()) return "the module path of " + goMod + " cannot be read";
      modules_.push_back({relative, path});
    }
    return {};
  }

  // checkReplacements refuses a replacement by a directory of the project
  // that is not one of its modules, whose files the units would not see.
  std::string checkReplacements() {
    std::set<std::string> dirs;
    for (const std::string& dir : moduleDirs_) dirs.insert(fs::path(dir).lexically_normal());
    for (const std::string& target : tree_.replacements) {
      if (!dirs.contains(target)) {
        return "a replace or use directive names " + target + ", which is not a module found";
      }
    }
    return {};
  }

  const TreeItem* findItem(const std::string& relative) {
    for (const TreeItem& item : tree_.items) {
      if (item.relative == relative) return &item;
    }
    return nullptr;
  }

  // moduleOf is the index of the module whose directory is the deepest
  // holding dir, if the go command would list dir's package in it: no
  // go.mod of another module lies between, and no name on the way is one
  // that "./..." skips.
  std::optional<size_t> moduleOf(std::string_view dir) {
    std::optional<size_t> best;
    for (size_t i = 0; i < modules_.size(); ++i) {
      if (!isBelowDir(dir, modules_[i].relative)) continue;
      if (!best || modules_[i].relative.size() > modules_[*best].relative.size()) best = i;
    }
    if (!best) return std::nullopt;
    std::string_view rest = dir.substr(modules_[*best].relative.size());
    while (!rest.empty()) {
      if (rest.front() == '/') rest.remove_prefix(1);
      std::string_view name = rest.substr(0, rest.find('/'));
      if (name.starts_with('.') || name.starts_with('_') || name == "testdata" ||
          name == "vendor") {
        return std::nullopt;
      }
      rest.remove_prefix(name.size());
    }
    for (const std::string& other : goModDirs_) {
      if (other.size() > modules_[*best].relative.size() && isBelowDir(dir, other)) {
        return std::nullopt;
      }
    }
    return best;
  }

  static bool isGoSource(const TreeItem& item) {
    return item.kind == TreeItem::Kind::Source && item.relative.ends_with(".go");
  }

  void findUnits() {
    for (const TreeItem& item : tree_.items) {
      if (item.kind == TreeItem::Kind::Source && baseOf(item.relative) == "go.mod") {
        goModDirs_.emplace_back(parentOf(item.relative));
      }
    }
    std::map<std::pair<size_t, std::string>, std::string> found;  // (module, import path) to dir
    for (const TreeItem& item : tree_.items) {
      if (!isGoSource(item)) continue;
      std::string dir(parentOf(item.relative));
      std::optional<size_t> module = moduleOf(dir);
      if (!module) continue;
      const projectModule& m = modules_[*module];
      std::string rel =
          dir == m.relative ? "." : dir.substr(m.relative.empty() ? 0 : m.relative.size() + 1);
      std::string importPath = rel == "." ? m.path : m.path + "/" + rel;
      found.emplace(std::make_pair(*module, importPath), dir);
    }
    for (const auto& [where, dir] : found) {
      unitInfo unit;
      unit.key.Module = where.first;
      unit.key.ImportPath = where.second;
      const projectModule& m = modules_[where.first];
      unit.key.Dir =
          dir == m.relative ? "." : dir.substr(m.relative.empty() ? 0 : m.relative.size() + 1);
      unit.relative = dir;
      unitByDir_[dir] = units_.size();
      units_.push_back(std::move(unit));
    }
  }

  // ownerOf is the unit whose own files include item: that of its directory
  // or of the nearest directory above that holds a package, without
  // crossing a module's directory or a vendor directory; none for the
  // module and workspace files.
  std::optional<size_t> ownerOf(const TreeItem& item) {
    if (isModuleFileName(baseOf(item.relative))) return std::nullopt;
    std::string_view dir = parentOf(item.relative);
    for (;;) {
      if (auto it = unitByDir_.find(std::string(dir)); it != unitByDir_.end()) return it->second;
      if (dir.empty() || baseOf(dir) == "vendor" ||
          std::find(goModDirs_.begin(), goModDirs_.end(), dir) != goModDirs_.end()) {
        return std::nullopt;
      }
      dir = parentOf(dir);
    }
  }

  // assignItems adds each item to its unit's digest or to inputs, and
  // returns the key of what every unit reads.
  Key assignItems(KeyHasher& inputs) {
    KeyHasher cSources;
    for (const TreeItem& item : tree_.items) {
      // No build reads a directory's name or a file that is not source;
      // embedding units take every name below them further down.
      if (item.kind == TreeItem::Kind::Dir || item.kind == TreeItem::Kind::File) continue;
      bool goSource = isGoSource(item);
      if (item.kind == TreeItem::Kind::Source && !goSource &&
          !isModuleFileName(baseOf(item.relative))) {
        HashItem(item, cSources);
      }
      std::optional<size_t> owner = ownerOf(item);
      if (!owner) {
        HashItem(item, inputs);
        continue;
      }
      unitInfo& unit = units_[*owner];
      HashItem(item, unit.own.hasher);
      bool inDir = parentOf(item.relative) == unit.relative;
      bool library =
          inDir && item.kind == TreeItem::Kind::Source && !item.relative.ends_with("_test.go");
      if (library) HashItem(item, unit.library.hasher);
      if (goSource && inDir) addImports(unit.own, item.imports);
      if (goSource && library) addImports(unit.library, item.imports);
    }
    Key cKey = cSources.Sum();
    for (unitInfo& unit : units_) {
      finishFiles(unit.own, unit.relative, cKey);
      finishFiles(unit.library, unit.relative, cKey);
    }
    return inputs.Sum();
  }

  // finishFiles adds to files what its cgo and embedding read, and sums it.
  void finishFiles(fileSet& files, const std::string& dir, const Key& cSources) {
    if (files.cgo) files.hasher.Field("cgo sources", KeyText(cSources));
    if (files.embeds) {
      for (const TreeItem& item : tree_.items) {
        if (isBelowDir(item.relative, dir) && item.relative != dir) {
          files.hasher.Field("embeddable", item.relative);
        }
      }
    }
    files.digest = std::string(KeyText(files.hasher.Sum()));
  }

  void addImports(fileSet& files, const GoFileImports& imports) {
    files.cgo = files.cgo || imports.Cgo;
    files.embeds = files.embeds || imports.Embeds;
    files.wide = files.wide || imports.Malformed;
    for (const std::string& path : imports.Paths) {
      std::optional<std::string> dir = projectDirOf(path);
      if (!dir) continue;
      if (unitByDir_.contains(*dir)) {
        files.imports.insert(*dir);
      } else {
        files.absent.insert(*dir);
      }
    }
  }

  // projectDirOf is the directory below the root that path names when it
  // lies in one of the project's modules (the one whose path is its
  // longest prefix).
  std::optional<std::string> projectDirOf(std::string_view path) {
    const projectModule* best = nullptr;
    for (const projectModule& m : modules_) {
      bool inside = path == m.path || (path.starts_with(m.path) && path[m.path.size()] == '/');
      if (inside && (best == nullptr || m.path.size() > best->path.size())) best = &m;
    }
    if (best == nullptr) return std::nullopt;
    std::string_view rest = path.substr(best->path.size());
    if (!rest.empty()) rest.remove_prefix(1);
    return pathutil::JoinPath(best->relative, rest);
  }

  // filesKey keys files, a part of the unit at index, by global, the part's
  // own digest, and the libraries of every unit it imports, directly or
  // through their libraries.
  Key filesKey(size_t index, const fileSet& files, std::string_view kind, const Key& global) {
    const unitInfo& unit = units_[index];
    std::set<size_t> closure;
    std::vector<const fileSet*> pending = {&files};
    bool wide = false;
    std::set<std::string> absent;
    while (!pending.empty()) {
      const fileSet& next = *pending.back();
      pending.pop_back();
      wide = wide || next.wide;
      absent.insert(next.absent.begin(), next.absent.end());
      for (const std::string& dir : next.imports) {
        size_t dep = unitByDir_.at(dir);
        if (closure.insert(dep).second) pending.push_back(&units_[dep].library);
      }
    }
    if (wide) {
      for (size_t i = 0; i < units_.size(); ++i) closure.insert(i);
    }
    KeyHasher h;
    h.Field(kind, KeyText(global));
    h.Field("module", std::to_string(unit.key.Module));
    h.Field("unit", unit.key.Dir);
    h.Field("files", files.digest);
    for (size_t dep : closure) {
      h.Field("package", units_[dep].relative);
      h.Field("library", units_[dep].library.digest);
    }
    for (const std::string& dir : absent) h.Field("absent", dir);
    return h.Sum();
  }

  const Tree& tree_;
  const std::string& root_;
  const std::vector<std::string>& moduleDirs_;
  std::vector<projectModule> modules_;
  std::vector<std::string> goModDirs_;
  std::vector<unitInfo> units_;
  std::map<std::string, size_t> unitByDir_;
};

}  // namespace

UnitKeys ComputeUnitKeys(const Tree& tree, const std::string& root,
                         const std::vector<std::string>& moduleDirs, KeyHasher inputs) {
  return unitFinder(tree, root, moduleDirs).Find(std::move(inputs));
}

}  // namespace quarlo::cache
