// Loading the packages of every module, at most two modules at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/config/config.h"
#include "gomodel/frontendRunner/runner.h"
#include "gomodel/packages/packages.h"

namespace quarlo::core {

// modulePackages is one loaded module, or one part of a module that the
// front end loaded in parts (each part a model of its own, with the same
// Dir). Pkgs and FSet point into Loaded, which the record shares so that the
// trees outlive every thread that reads them.
struct modulePackages {
  std::string Dir;                                // the module directory
  std::vector<gomodel::packages::Package*> Pkgs;  // the root packages, in the loader's order
  const gomodel::token::FileSet* FSet = nullptr;  // the module's own position table
  std::shared_ptr<gomodel::packages::LoadedModule> Loaded;
};

// moduleLoader loads the packages of "./..." (tests included) in one module
// directory, in one part or several, passing the loader's diagnostic lines to
// onLogLine.
// A loader may hand each part to onPart as soon as it is read (when onPart is
// set) instead of returning it.
using moduleLoader = std::function<gomodel::frontendRunner::PartsResult(
    const std::string& moduleDir, const gomodel::frontendRunner::LogLineFunc& onLogLine,
    const gomodel::frontendRunner::PartFunc& onPart)>;

// kFrontendPartBytes is how much Go source the front end loads at a time: it
// holds the syntax, types and SSA of one part while writing it, so its memory
// grows with the part, not with the module.
inline constexpr int64_t kFrontendPartBytes = 1 << 20;

// ModelReadOptions are how the analyzer reads a module's snapshots: the
// bodies of functions stay encoded until the SSA walk of their file reads
// them (analysis::RunSsaRulesOnFile).
gomodel::snapshot::ReadOptions ModelReadOptions();

// frontendLoader is the moduleLoader that runs the front end at frontendPath,
// in parts of partBytes; cancel must outlive it. A module directory that
// only names is loaded for the package directories it lists alone.
moduleLoader frontendLoader(std::string frontendPath,
                            const gomodel::frontendRunner::CancelToken& cancel,
                            int64_t partBytes = kFrontendPartBytes,
                            std::map<std::string, std::vector<std::string>> only = {});

// LoadedModules is the result of loadModules.
struct LoadedModules {
  std::vector<modulePackages> modules;  // in the order in which they finished loading
  analyzerErrors::Error error;
};

// loaderThreadCount is min(modules, L), L being AnalysisThreads capped at 2
// (2 when it is 0 or less).
int loaderThreadCount(size_t modules, int analysisThreads);

// loadModules loads every module directory with load, on loaderThreadCount
// threads. A loader thread whose module fails stops and leaves the rest of the
// queue to the others. Once cancel is set, no further module is started. When
// any module failed, error is a NoFilesToAnalyzeError "Failed to load packages"
// (or a GoIsNotInPathError when nothing loaded and `go` is not on PATH) whose
// cause holds every failure; the modules that did load are returned beside it.
//
// With onModule, every module record (every part) goes to it as soon as it
// has been read, on a loader thread (calls may come from two threads at
// once), and modules stays empty.
LoadedModules loadModules(const std::vector<std::string>& moduleDirs, const config::Config& config,
                          const moduleLoader& load,
                          const gomodel::frontendRunner::CancelToken& cancel,
                          const std::function<void(modulePackages)>& onModule = nullptr);

}  // namespace quarlo::core
