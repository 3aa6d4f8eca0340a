/*
 * Decides whether a run may use the result cache, builds the run's key from the two executables'
 * identities, the part size, the settings, the module directories and each module's `go env`
 * output, and looks that key up. openResultCache fills a resultCache: the store, the project key,
 * any earlier entry and the per-package plan. saveResult later writes through the same store and
 * key. When openResultCache gives up early, the store stays empty and saveResult writes nothing.
 */
#include "analyzer/core/result_cache.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "analyzer/cache/cache_dir.h"
#include "analyzer/cache/project_key.h"
#include "analyzer/cache/settings_text.h"
#include "analyzer/core/go_tool.h"
#include "analyzer/logger/logger.h"
#include "analyzer/logger/stderr.h"
#include "analyzer/rules/process_facts.h"

namespace quarlo::core {
namespace {

void info(const std::string& text) { logger::CommonLogger().Info(text); }

// Returns an empty string when the link cannot be read.
std::string selfPath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

// NoCache and KeepIntermediateFiles turn the cache off before any directory is chosen. A
// configured CacheDir wins over the default one.
std::optional<std::string> cacheDir(const config::Config& config) {
  if (config.NoCache) return std::nullopt;
  if (config.KeepIntermediateFiles) return std::nullopt;
  std::string dir = config.CacheDir.empty() ? cache::DefaultDir() : config.CacheDir;
  if (dir.empty()) {
    info("The result cache is not used: neither XDG_CACHE_HOME nor HOME names a directory.");
    return std::nullopt;
  }
  return dir;
}

// goEnvironment is what `go env -json` says in dir about kGoEnvironmentKeys.
std::optional<std::string> goEnvironment(const std::string& dir,
                                         const base::process::CancelToken& cancel) {
  // The arguments become "env -json GOVERSION GOROOT …" in kGoEnvironmentKeys order. The JSON text
  // is kept unparsed as a key input, so any change in those values changes the key.
  std::vector<std::string> args = {"env", "-json"};
  args.insert(args.end(), kGoEnvironmentKeys.begin(), kGoEnvironmentKeys.end());
  CommandOutput out = runGo(args, dir, cancel);
  if (out.error != nullptr) {
    info("The result cache is not used: go env failed in " + dir + ": " + out.error->Error());
    return std::nullopt;
  }
  return out.stdoutText;
}

// workspaceOutside is the go.work file that `go env` reports in env when it
// lies outside root (the key sees only the files below root); empty when
// there is none.
std::string workspaceOutside(const std::string& env, const std::string& root) {
  // Parsing never throws. Malformed output gives a value that is not an object, so it counts as no
  // workspace file.
  nlohmann::json parsed = nlohmann::json::parse(env, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object() || !parsed.contains("GOWORK") || !parsed["GOWORK"].is_string()) {
    return {};
  }
  std::string work = parsed["GOWORK"].get<std::string>();
  if (work.empty() || work == "off") return {};
  // The trailing slash keeps root "/p/a" from claiming "/p/ab/go.work". A root already ending in
  // '/' is used as it is.
  std::string prefix = root.ends_with('/') ? root : root + "/";
  return work.starts_with(prefix) ? std::string() : work;
}

// The reason goes to standard error, telling the user what is analysed again, and is also logged.
void announceUnusable(const std::string& why, const std::string& what) {
  logger::PrintStderr(why + "; " + what + " is analysed again.\n");
  info(why);
}

}  // namespace

const std::vector<std::string> kGoEnvironmentKeys = {
    "GOVERSION",  "GOROOT",     "GOOS",         "GOARCH",       "GOFLAGS",     "GOEXPERIMENT",
    "GOAMD64",    "GOARM",      "GOARM64",      "GO386",        "GOMIPS",      "GOMIPS64",
    "GOPPC64",    "GORISCV64",  "GOWASM",       "GODEBUG",      "GOFIPS140",   "GOTOOLCHAIN",
    "GOWORK",     "GOMOD",      "GOMODCACHE",   "GOPATH",       "CGO_ENABLED", "CC",
    "CXX",        "CGO_CFLAGS", "CGO_CPPFLAGS", "CGO_CXXFLAGS", "CGO_FFLAGS",  "CGO_LDFLAGS",
    "PKG_CONFIG",
};

resultCache openResultCache(const config::Config& config,
                            const std::vector<std::string>& moduleDirs,
                            const std::string& frontendPath, int64_t partBytes,
                            const base::process::CancelToken& cancel) {
  resultCache cached;
  std::optional<std::string> dir = cacheDir(config);
  if (!dir) return cached;
  cache::KeyInputs inputs;
  std::string self = cache::toolIdentity(selfPath());
  std::string frontend = cache::toolIdentity(frontendPath);
  if (self.empty() || frontend.empty()) {
    info(
        "The result cache is not used: the analyzer's or the front end's executable cannot be "
        "examined.");
    return cached;
  }
  // The part size is a key input, so a run with a different partBytes never reuses an entry.
  inputs.Tools = {self, frontend, "part bytes " + std::to_string(partBytes)};
  inputs.Settings = cache::SettingsText(config);
  inputs.ModuleDirs = moduleDirs;
  // Each module runs one `go env`, in moduleDirs order, so GoEnvironments stays index-aligned with
  // ModuleDirs. One failure or one outside workspace disables the whole cache.
  for (const std::string& module : moduleDirs) {
    std::optional<std::string> env = goEnvironment(module, cancel);
    if (!env) return cached;
    if (std::string outside = workspaceOutside(*env, config.ProjectRootDir); !outside.empty()) {
      info("The result cache is not used: the workspace file " + outside +
           " lies outside the project.");
      return cached;
    }
    inputs.GoEnvironments.push_back(std::move(*env));
  }
  inputs.Root = config.ProjectRootDir;
  inputs.CacheDir = *dir;
  cache::ProjectKeys keys = cache::ProjectAndUnitKeys(inputs);
  if (!keys.project.uncacheable.empty()) {
    info("The result cache is not used: " + keys.project.uncacheable);
    return cached;
  }
  // The store exists only once the key is known. From here on, saveResult will write even on a
  // miss.
  cached.store.emplace(cache::ResultsDir(*dir));
  cached.key = keys.project.key;
  cache::Lookup found = cached.store->Get(cached.key);
  if (!found.unusable.empty()) announceUnusable(found.unusable, "the project");
  cached.hit = std::move(found.entry);
  // On a hit, units stays empty, because the whole entry is replayed.
  if (cached.hit) return cached;
  // Without unit keys, units.units stays empty, so saveResult stores only the project entry.
  if (!keys.units.unavailable.empty()) {
    info("The result cache keeps this project only as a whole: " + keys.units.unavailable);
    return cached;
  }
  cached.units = planUnits(std::move(keys.units.units), *cached.store,
                           rules::NeedsProcessFacts(config.Rules), moduleDirs.size());
  for (const std::string& why : cached.units.unusable) announceUnusable(why, "its package");
  if (!cached.units.whole.empty()) {
    info("The result cache gives no package alone: " + cached.units.whole + ".");
  }
  return cached;
}

void saveResult(const resultCache& cached, const cache::Entry& entry,
                const std::vector<std::string>& moduleDirs, const unitResults& results) {
  // A run that did not open the cache leaves nothing behind.
  if (!cached.store) return;
  base::errors::Error err = cached.store->Put(cached.key, entry);
  // Unit entries are written only after the project entry was stored and only when the plan has
  // units. A Put error skips them.
  if (err == nullptr && !cached.units.units.empty()) {
    auto entries = unitEntries(cached.units, moduleDirs, entry.Files, results);
    if (entries) {
      err = cached.store->PutMany(*entries);
    } else {
      info("The results are not kept package by package: a file lies in no package directory.");
    }
  }
  if (err == nullptr) return;
  // The atomic flag makes the standard error notice appear once per process, even across threads.
  // The log gets every failure.
  static std::atomic<bool> announced{false};
  std::string text = "The result cache cannot be written: " + err->Error() +
                     ". The next run will analyse everything again.";
  if (!announced.exchange(true)) logger::PrintStderr(text + "\n");
  info(text);
}

}  // namespace quarlo::core
