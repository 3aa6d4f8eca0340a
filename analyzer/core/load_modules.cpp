/*
 * Loads a list of module directories on up to two threads that take directories one at a time from
 * a shared queue held in loadState. Each thread calls the supplied loader and wraps every part it
 * receives in a modulePackages record. A part can arrive through the callback during the call or
 * in the returned result. Each record goes to the caller's callback, or is kept when there is
 * none. A failing or cancelled module posts a wrapped error and ends that thread. After all
 * threads are joined, loadModules collects the kept records and turns any posted errors into one
 * error with a kind.
 */
#include "analyzer/core/load_modules.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/core/go_tool.h"
#include "analyzer/logger/logger.h"

namespace quarlo::core {
namespace {

using analyzerErrors::Error;
using analyzerErrors::ErrorKind;
using gomodel::frontendRunner::CancelToken;
using gomodel::frontendRunner::LogLineFunc;
using gomodel::frontendRunner::PartsResult;

// moduleLoadError is "failed to load packages from %s: '%w'": it unwraps to the
// loader's failure so that kind tests see through it.
class moduleLoadError : public analyzerErrors::ErrorValue {
 public:
  moduleLoadError(std::string dir, analyzerErrors::Error cause)
      : dir_(std::move(dir)), cause_(std::move(cause)) {}
  std::string Error() const override {
    // The cause's text is quoted inside the message, e.g. dir /p/b with cause "boom" gives: failed
    // to load packages from /p/b: 'boom'.
    return "failed to load packages from " + dir_ + ": '" + cause_->Error() + "'";
  }
  // Returning the cause lets a search for an error kind look past this wrapper and reach the
  // loader's own failure.
  std::vector<analyzerErrors::Error> Unwrap() const override { return {cause_}; }

 private:
  std::string dir_;
  analyzerErrors::Error cause_;
};

// loadState is what the loader threads share: the queue, the results and the
// posted errors, each guarded by mu.
class loadState {
 public:
  // dirs and onModule are kept by reference, so both must outlive this state; loadModules keeps
  // them alive until every thread is joined.
  loadState(const std::vector<std::string>& dirs,
            const std::function<void(modulePackages)>& onModule)
      : dirs_(dirs), onModule_(onModule) {}

  std::optional<std::string> nextDir() {
    std::lock_guard lock(mu_);
    // Each directory is handed out once, in list order; nullopt tells the calling thread that the
    // queue is empty.
    if (next_ == dirs_.size()) return std::nullopt;
    return dirs_[next_++];
  }
  // addModule hands module to onModule, or keeps it.
  void addModule(modulePackages module) {
    {
      std::lock_guard lock(mu_);
      // Counted whether the record is kept or handed on, so anyDelivered also sees records that
      // went to onModule.
      ++delivered_;
      if (!onModule_) {
        modules_.push_back(std::move(module));
        return;
      }
    }
    // Called outside the lock so a slow callback does not hold up the other thread's queue and
    // error calls; the callback can therefore run on two threads at once.
    onModule_(std::move(module));
  }
  bool anyDelivered() {
    std::lock_guard lock(mu_);
    return delivered_ > 0;
  }
  void postError(const std::string& dir, Error cause) {
    std::lock_guard lock(mu_);
    errors_.push_back(std::make_shared<moduleLoadError>(dir, std::move(cause)));
  }
  // Only once every loader thread has been joined.
  std::vector<modulePackages> takeModules() { return std::move(modules_); }
  std::vector<Error> takeErrors() { return std::move(errors_); }

 private:
  std::mutex mu_;
  const std::vector<std::string>& dirs_;
  const std::function<void(modulePackages)>& onModule_;
  size_t next_ = 0;
  size_t delivered_ = 0;
  std::vector<modulePackages> modules_;
  std::vector<Error> errors_;
};

modulePackages fromLoad(const std::string& dir,
                        std::unique_ptr<gomodel::packages::LoadedModule> loaded) {
  modulePackages module;
  module.Dir = dir;
  module.Loaded = std::move(loaded);
  // Pkgs and FSet are read through module.Loaded, because loaded is empty once it has been moved
  // above.
  module.Pkgs = module.Loaded->Pkgs;
  module.FSet = &module.Loaded->FSet;
  return module;
}

LogLineFunc logLineSink(const config::Config& config) {
  // Without KeepIntermediateFiles the loader's diagnostic lines are dropped.
  if (!config.KeepIntermediateFiles) return [](std::string_view) {};
  return [](std::string_view line) { logger::CommonLogger().Info(line); };
}

void runLoaderThread(loadState& state, const moduleLoader& load, const LogLineFunc& onLogLine,
                     const CancelToken& cancel) {
  while (std::optional<std::string> dir = state.nextDir()) {
    // Checked before each module, so a module that is already loading still finishes; the
    // directory just taken gets an error, so a cancelled run reports at least one.
    if (cancel.IsCancelled()) {
      state.postError(*dir, analyzerErrors::NewError("loading was cancelled"));
      return;
    }
    // The module's SSA form is built here, on the thread that loaded it.
    size_t parts = 0;
    // Parts arrive either through this callback during load or in result.Parts afterwards; both
    // paths count them and record them under the same directory.
    auto onPart = [&state, &dir, &parts](std::unique_ptr<gomodel::packages::LoadedModule> part) {
      ++parts;
      state.addModule(fromLoad(*dir, std::move(part)));
    };
    PartsResult result = load(*dir, onLogLine, onPart);
    for (auto& part : result.Parts) onPart(std::move(part));
    // A load that yields neither parts nor an error counts as a failure, so every directory that
    // is taken gives records or an error.
    if (result.Err == nullptr && parts == 0) {
      result.Err = analyzerErrors::NewError("the loader delivered no packages");
    }
    if (result.Err != nullptr) {
      // Parts delivered before the failure stay delivered; this thread then stops and leaves the
      // rest of the queue to the other thread.
      state.postError(*dir, result.Err);
      return;
    }
  }
}

Error loadFailure(std::vector<Error> posted, bool anyLoaded, bool goFound) {
  Error aggregate = analyzerErrors::JoinErrors(std::move(posted));
  // Go is blamed only when not a single part loaded; once anything loaded, the failure is reported
  // as NoFilesToAnalyzeError.
  if (!anyLoaded && !goFound) {
    return analyzerErrors::NewKindError(
        ErrorKind::GoIsNotInPathError,
        "Go path was not found in $PATH. The project cannot be analyzed. Internal error(s)",
        aggregate);
  }
  return analyzerErrors::NewKindError(ErrorKind::NoFilesToAnalyzeError, "Failed to load packages",
                                      aggregate);
}

}  // namespace

int loaderThreadCount(size_t modules, int analysisThreads) {
  // Example: 3 modules with AnalysisThreads 8 give limit 2 and 2 threads; 1 module with 0 gives
  // limit 2 and 1 thread; 0 modules give 0 threads.
  int limit = analysisThreads <= 0 ? 2 : std::min(analysisThreads, 2);
  return static_cast<int>(std::min(modules, static_cast<size_t>(limit)));
}

LoadedModules loadModules(const std::vector<std::string>& moduleDirs, const config::Config& config,
                          const moduleLoader& load, const CancelToken& cancel,
                          const std::function<void(modulePackages)>& onModule) {
  loadState state(moduleDirs, onModule);
  // Looked up once, before loading, only for loadFailure's choice of kind.
  bool goFound = lookGoPath().has_value();
  LogLineFunc onLogLine = logLineSink(config);
  std::vector<std::thread> threads;
  int count = loaderThreadCount(moduleDirs.size(), config.AnalysisThreads);
  for (int i = 0; i < count; ++i) {
    try {
      // The threads get references to state, load, onLogLine and cancel; all of them live in this
      // frame, which outlives every thread because of the joins below.
      threads.emplace_back(runLoaderThread, std::ref(state), std::cref(load), std::cref(onLogLine),
                           std::cref(cancel));
    } catch (const std::system_error&) {
      break;  // fewer loader threads than asked for still load every module
    }
  }
  // If not one thread could be started, the calling thread does the loading itself; with no
  // modules count is 0 and nothing runs.
  if (count > 0 && threads.empty()) runLoaderThread(state, load, onLogLine, cancel);
  for (std::thread& thread : threads) thread.join();

  LoadedModules result;
  result.modules = state.takeModules();
  std::vector<Error> posted = state.takeErrors();
  if (!posted.empty()) result.error = loadFailure(std::move(posted), state.anyDelivered(), goFound);
  return result;
}

}  // namespace quarlo::core
