/*
 * Drives loadModules with fake loaders that record which directories they were asked for and fail
 * chosen ones. The tests check the thread count formula and how a failing module stops its thread.
 * They check that every failure ends up in the aggregate error and that records come back in
 * finishing order, with one record per part. Further tests cover empty input, cancellation and the
 * synthetic error for an empty load. Error kinds are checked against whether `go` can be found, by
 * pointing PATH at an empty directory or relying on the test machine's PATH.
 */
#include "analyzer/core/load_modules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "analyzer/analyzerErrors/kinds.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::core {
namespace {

using analyzerErrors::AsKindError;
using analyzerErrors::ErrorKind;
using gomodel::frontendRunner::CancelToken;
using gomodel::frontendRunner::PartFunc;
using gomodel::frontendRunner::PartsResult;

// partsOf is a load of dir in n empty parts.
PartsResult partsOf(const std::string& dir, int n = 1) {
  PartsResult result;
  for (int i = 0; i < n; ++i) {
    // Each part is a fresh module whose Dir matches, so the checks in dirsOf hold for every
    // record.
    result.Parts.push_back(std::make_unique<gomodel::packages::LoadedModule>());
    result.Parts.back()->Dir = dir;
  }
  return result;
}
using gomodel::frontendRunner::LogLineFunc;
using ::testing::ElementsAre;

// fakeLoader records which directories it was asked for and fails the ones in failing.
class fakeLoader {
 public:
  explicit fakeLoader(std::set<std::string> failing = {}) : failing_(std::move(failing)) {}

  moduleLoader loader() {
    // The lambda captures this, so the fakeLoader must outlive the loadModules call; it ignores
    // onPart and returns its parts, which exercises the result.Parts path.
    return
        [this](const std::string& dir, const LogLineFunc&, const PartFunc&) { return load(dir); };
  }
  std::vector<std::string> asked() {
    std::lock_guard lock(mu_);
    return asked_;
  }

 private:
  PartsResult load(const std::string& dir) {
    {
      std::lock_guard lock(mu_);
      // Recorded under mu because two loader threads may call load at the same time.
      asked_.push_back(dir);
    }
    // A failing directory yields no parts and an error naming it.
    if (failing_.contains(dir)) return {{}, analyzerErrors::NewError("boom in " + dir)};
    return partsOf(dir);
  }

  std::set<std::string> failing_;
  std::mutex mu_;
  std::vector<std::string> asked_;
};

config::Config withThreads(int threads) {
  config::Config config;
  config.AnalysisThreads = threads;
  return config;
}

std::vector<std::string> dirsOf(const LoadedModules& loaded) {
  std::vector<std::string> dirs;
  for (const modulePackages& module : loaded.modules) {
    dirs.push_back(module.Dir);
    // Checks that fromLoad keeps Dir equal to the loaded module's and points FSet into the shared
    // module.
    EXPECT_EQ(module.Loaded->Dir, module.Dir);
    EXPECT_EQ(module.FSet, &module.Loaded->FSet);
  }
  return dirs;
}

// scopedEnv sets or removes one environment variable for a test.
class scopedEnv {
 public:
  scopedEnv(const char* name, const char* value) : name_(name) {
    // The previous value is saved before the change so that the destructor can restore it, or
    // unset the variable when it had none.
    const char* old = std::getenv(name);
    if (old != nullptr) old_ = old;
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }
  ~scopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(LoaderThreadCount, IsModulesCappedByAnalysisThreadsAndTwo) {
  struct Case {
    size_t modules;
    int analysisThreads;
    int expected;
  };
  // Traced: {3,0,2} has limit 2 because 0 means 2, then min(3,2)=2; {1,0,1} gives min(1,2)=1;
  // {5,-1,2} treats -1 like 0.
  const Case cases[] = {{0, 4, 0}, {1, 4, 1}, {3, 1, 1}, {3, 2, 2},
                        {3, 8, 2}, {3, 0, 2}, {1, 0, 1}, {5, -1, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(loaderThreadCount(c.modules, c.analysisThreads), c.expected)
        << c.modules << " modules, " << c.analysisThreads << " threads";
  }
}

TEST(LoadModules, OneThreadStopsAtTheFailingModule) {
  fakeLoader fake({"/p/second"});
  CancelToken cancel;
  LoadedModules loaded =
      loadModules({"/p/first", "/p/second", "/p/third"}, withThreads(1), fake.loader(), cancel);

  EXPECT_THAT(fake.asked(), ElementsAre("/p/first", "/p/second"));
  EXPECT_THAT(dirsOf(loaded), ElementsAre("/p/first"));
  const analyzerErrors::KindError* kind = AsKindError(loaded.error);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->Kind(), ErrorKind::NoFilesToAnalyzeError);
  EXPECT_EQ(kind->Message(), "Failed to load packages");
  ASSERT_NE(kind->ConcreteError(), nullptr);
  // With a single posted error the test expects the aggregate's text to be exactly that error's
  // message.
  EXPECT_EQ(kind->ConcreteError()->Error(),
            "failed to load packages from /p/second: 'boom in /p/second'");
}

TEST(LoadModules, EveryFailureIsInTheAggregate) {
  fakeLoader fake({"/p/a", "/p/b"});
  CancelToken cancel;
  LoadedModules loaded =
      loadModules({"/p/a", "/p/b", "/p/c"}, withThreads(2), fake.loader(), cancel);

  // Each failing thread ends; with both ended nobody loads /p/c.
  EXPECT_THAT(dirsOf(loaded), ElementsAre());
  const analyzerErrors::KindError* kind = AsKindError(loaded.error);
  ASSERT_NE(kind, nullptr);
  std::string causes = kind->ConcreteError()->Error();
  EXPECT_NE(causes.find("failed to load packages from /p/a: 'boom in /p/a'"), std::string::npos);
  EXPECT_NE(causes.find("failed to load packages from /p/b: 'boom in /p/b'"), std::string::npos);
  EXPECT_TRUE(analyzerErrors::IsComposite(kind->ConcreteError()));
}

TEST(LoadModules, ResultIsInFinishingOrderWithTwoLoadersAtOnce) {
  std::mutex mu;
  std::condition_variable cv;
  int finished = 0;
  // One loader thread takes /p/slow first; AnalysisThreads 4 is capped at 2, so the other thread
  // loads /p/b then /p/c.
  moduleLoader load = [&](const std::string& dir, const LogLineFunc&, const PartFunc&) {
    std::unique_lock lock(mu);
    if (dir == "/p/slow") {
      // Held back until the other loader thread has done both other modules.
      cv.wait_for(lock, std::chrono::seconds(20), [&] { return finished == 2; });
      // The other thread still has to record its last module after its load
      // returns; give it time so that the slow module really finishes last.
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } else {
      // finished rises inside load, before loadModules records the returned part, hence the sleep
      // in the other branch.
      ++finished;
      cv.notify_all();
    }
    return partsOf(dir);
  };
  CancelToken cancel;
  LoadedModules loaded = loadModules({"/p/slow", "/p/b", "/p/c"}, withThreads(4), load, cancel);
  EXPECT_EQ(loaded.error, nullptr);
  EXPECT_THAT(dirsOf(loaded), ElementsAre("/p/b", "/p/c", "/p/slow"));
}

// Each part of a module loaded in parts is a module record of its own.
TEST(LoadModules, ModuleLoadedInPartsGivesARecordPerPart) {
  moduleLoader inParts = [](const std::string& dir, const LogLineFunc&, const PartFunc&) {
    // Three parts for /p/big become three records with the same Dir, before /p/small since one
    // thread loads in queue order.
    return partsOf(dir, dir == "/p/big" ? 3 : 1);
  };
  CancelToken cancel;
  LoadedModules loaded = loadModules({"/p/big", "/p/small"}, withThreads(1), inParts, cancel);
  EXPECT_EQ(loaded.error, nullptr);
  EXPECT_THAT(dirsOf(loaded), ElementsAre("/p/big", "/p/big", "/p/big", "/p/small"));
}

TEST(LoadModules, NoModulesNoLoadingNoError) {
  fakeLoader fake;
  CancelToken cancel;
  // No directories give a thread count of 0, so neither a thread nor the fallback call on the
  // calling thread runs.
  LoadedModules loaded = loadModules({}, withThreads(2), fake.loader(), cancel);
  EXPECT_TRUE(fake.asked().empty());
  EXPECT_TRUE(loaded.modules.empty());
  EXPECT_EQ(loaded.error, nullptr);
}

TEST(LoadModules, GoMissingFromPathMattersOnlyWhenNothingLoaded) {
  testutil::TempDir emptyBin;
  // PATH is pointed at an empty directory so that `go` cannot be found there.
  scopedEnv path("PATH", emptyBin.path().c_str());
  struct Case {
    std::set<std::string> failing;
    ErrorKind kind;
    const char* message;
  };
  const Case cases[] = {
      {{"/p/a"},
       ErrorKind::GoIsNotInPathError,
       "Go path was not found in $PATH. The project cannot be analyzed. Internal error(s)"},
      {{"/p/b"}, ErrorKind::NoFilesToAnalyzeError, "Failed to load packages"},
  };
  for (const Case& c : cases) {
    fakeLoader fake(c.failing);
    CancelToken cancel;
    LoadedModules loaded = loadModules({"/p/a", "/p/b"}, withThreads(1), fake.loader(), cancel);
    const analyzerErrors::KindError* kind = AsKindError(loaded.error);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->Kind(), c.kind);
    EXPECT_EQ(kind->Message(), c.message);
    EXPECT_NE(kind->ConcreteError()->Error().find("boom in " + *c.failing.begin()),
              std::string::npos);
  }
}

TEST(LoadModules, GoOnPathMakesAFailedLoadNoFilesToAnalyze) {
  fakeLoader fake({"/p/a"});
  CancelToken cancel;
  LoadedModules loaded = loadModules({"/p/a"}, withThreads(1), fake.loader(), cancel);
  const analyzerErrors::KindError* kind = AsKindError(loaded.error);
  // This test depends on `go` being on the test machine's PATH; otherwise the kind would be
  // GoIsNotInPathError.
  ASSERT_NE(kind, nullptr) << "is go on PATH?";
  EXPECT_EQ(kind->Kind(), ErrorKind::NoFilesToAnalyzeError);
}

TEST(LoadModules, CancelledRunStartsNoModule) {
  fakeLoader fake;
  CancelToken cancel;
  cancel.Cancel();
  // Each of the two threads takes one directory, sees the cancel and posts an error without
  // calling the loader.
  LoadedModules loaded = loadModules({"/p/a", "/p/b"}, withThreads(2), fake.loader(), cancel);
  EXPECT_TRUE(fake.asked().empty());
  EXPECT_TRUE(loaded.modules.empty());
  ASSERT_NE(loaded.error, nullptr);
  EXPECT_NE(loaded.error->Error().find("cancelled"), std::string::npos);
}

TEST(LoadModules, LoaderWithoutModuleOrErrorIsAFailure) {
  moduleLoader empty = [](const std::string&, const LogLineFunc&, const PartFunc&) {
    // An empty result has no parts and no error, which runLoaderThread turns into a failure for
    // /p/a.
    return PartsResult{};
  };
  CancelToken cancel;
  LoadedModules loaded = loadModules({"/p/a"}, withThreads(1), empty, cancel);
  EXPECT_TRUE(loaded.modules.empty());
  ASSERT_NE(loaded.error, nullptr);
  EXPECT_NE(loaded.error->Error().find("failed to load packages from /p/a"), std::string::npos);
}

}  // namespace
}  // namespace quarlo::core
