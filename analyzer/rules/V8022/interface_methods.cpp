#include "analyzer/rules/V8022/interface_methods.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <shared_mutex>

#include "gomodel/types/info.h"
#include "gomodel/types/interface.h"
#include "gomodel/types/object.h"
#include "gomodel/types/type.h"

namespace quarlo::rules {
namespace {

namespace types = gomodel::types;

// The set is shared by every worker thread. It is built once, under the
// write lock, by the first thread that finds it missing: the test for its
// existence is repeated under that lock, so that two threads arriving
// together build it once and the second one waits and keeps the first
// one's set. Once built it never changes, and readers take the read lock
// only to see whether it exists yet.
std::shared_mutex V8022_mutex;
std::optional<std::unordered_set<std::string>> V8022_names;

void addOwnMethods(const types::Interface& iface, std::unordered_set<std::string>& names) {
  for (int i = 0; i < iface.NumExplicitMethods(); ++i) {
    const types::Func* method = iface.ExplicitMethod(i);
    if (method == nullptr || method->Exported() || method->Name() == "_") continue;
    names.emplace(method->Name());
  }
}

}  // namespace

std::unordered_set<std::string> collectInterfaceMethodNames(const types::Info* info) {
  std::unordered_set<std::string> names;
  if (info == nullptr) return names;
  for (const auto& [expr, tv] : info->Types) {
    if (tv.Type() == nullptr) continue;
    if (const auto* iface = types::As<types::Interface>(tv.Type()->Underlying())) {
      addOwnMethods(*iface, names);
    }
  }
  return names;
}

void V8022_buildNamesOfInterfaceFuncs(const types::Info* info) {
  {
    std::shared_lock read(V8022_mutex);
    if (V8022_names.has_value()) return;
  }
  std::unique_lock write(V8022_mutex);
  if (V8022_names.has_value()) return;
  V8022_names = collectInterfaceMethodNames(info);
}

std::optional<std::vector<std::string>> V8022_namesOfInterfaceFuncs() {
  std::shared_lock read(V8022_mutex);
  if (!V8022_names.has_value()) return std::nullopt;
  std::vector<std::string> names(V8022_names->begin(), V8022_names->end());
  std::sort(names.begin(), names.end());
  return names;
}

void V8022_seedNamesOfInterfaceFuncs(const std::vector<std::string>& names) {
  std::unique_lock write(V8022_mutex);
  if (!V8022_names.has_value()) V8022_names.emplace(names.begin(), names.end());
}

bool V8022_isNameOfInterfaceFunc(std::string_view name) {
  std::shared_lock read(V8022_mutex);
  return V8022_names.has_value() && V8022_names->contains(std::string(name));
}

}  // namespace quarlo::rules
