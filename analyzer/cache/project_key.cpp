/*
 * Computes result cache keys from KeyInputs and the project's file tree. hashInputs adds the
 * format version, tools, settings, each module with its go environment, and the root. projectKeyOf
 * adds each tree item after them. ProjectAndUnitKeys walks the tree once and uses it for both the
 * project key and the unit keys.
 */
#include "analyzer/cache/project_key.h"

#include <sys/stat.h>

#include "analyzer/cache/key_hasher.h"

namespace quarlo::cache {
namespace {

// hashInputs adds what decides the result besides the project's files.
void hashInputs(const KeyInputs& inputs, KeyHasher& hasher) {
  hasher.Field("quarlo-golang project key", std::to_string(kEntryFormatVersion));
  for (const std::string& tool : inputs.Tools) hasher.Field("tool", tool);
  hasher.Field("settings", inputs.Settings);
  for (size_t i = 0; i < inputs.ModuleDirs.size(); ++i) {
    hasher.Field("module", inputs.ModuleDirs[i]);
    // A module without a matching environment gets an empty field, so the tag sequence stays the
    // same length.
    hasher.Field("go env", i < inputs.GoEnvironments.size() ? inputs.GoEnvironments[i] : "");
  }
  hasher.Field("root", inputs.Root);
}

ProjectKeyResult projectKeyOf(const KeyInputs& inputs, const Tree& tree) {
  KeyHasher hasher;
  hashInputs(inputs, hasher);
  for (const TreeItem& item : tree.items) HashItem(item, hasher);
  return {hasher.Sum(), tree.uncacheable};
}

}  // namespace

// Identifies a tool by path, size, modification time with nanoseconds, inode and device, for
// example "/t 10 5.7 3 1". A failed stat gives an empty string.
std::string toolIdentity(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  return path + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + " " + std::to_string(st.st_ino) + " " +
         std::to_string(st.st_dev);
}

ProjectKeyResult ProjectKey(const KeyInputs& inputs) {
  return projectKeyOf(inputs, WalkTree(inputs.Root, inputs.CacheDir));
}

ProjectKeys ProjectAndUnitKeys(const KeyInputs& inputs) {
  Tree tree = WalkTree(inputs.Root, inputs.CacheDir);
  ProjectKeys keys;
  keys.project = projectKeyOf(inputs, tree);
  // When anything is uncacheable, units stays empty.
  if (!keys.project.uncacheable.empty()) return keys;
  KeyHasher unitInputs;
  hashInputs(inputs, unitInputs);
  // This extra field keeps the unit hasher's state different from the project key's prefix.
  unitInputs.Field("shared by every unit", "");
  keys.units = ComputeUnitKeys(tree, inputs.Root, inputs.ModuleDirs, std::move(unitInputs));
  return keys;
}

}  // namespace quarlo::cache
