/*
 * Tests the helpers around the `go` command: decoding of `go list -m -json` and `go mod edit
 * -json` output, the PATH lookup of `go`, cancelling a run of `go`, and runGoList and
 * readGoModFile against fake and real toolchains. Fake `go` executables are shell scripts that
 * fakeGo writes into temporary directories, and scopedPath points PATH at one of them for the
 * length of a scope. The tests named after a real module call whatever `go` is on PATH, so they
 * need a toolchain installed.
 */
#include "analyzer/core/go_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "analyzer/core/paths.h"
#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::core {
namespace {

namespace fs = std::filesystem;
using testutil::TempDir;

// kNeverCancelled is the token of the calls that nobody cancels.
const CancelToken kNeverCancelled;

// scopedPath replaces PATH for one test and restores it afterwards.
class scopedPath {
 public:
  // The constructor records whether PATH was set at all, not just its text, so that the destructor
  // can tell an unset PATH from an empty one.
  explicit scopedPath(const std::string& value) {
    const char* old = std::getenv("PATH");
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    setenv("PATH", value.c_str(), 1);
  }
  // Restores PATH exactly: unsetenv when there was none, since setting it to "" would leave a
  // defined but empty PATH behind.
  ~scopedPath() {
    if (hadOld_) {
      setenv("PATH", old_.c_str(), 1);
    } else {
      unsetenv("PATH");
    }
  }

 private:
  bool hadOld_ = false;
  std::string old_;
};

// fakeGo writes an executable `go` into dir that prints output whatever it is asked.
void fakeGo(const TempDir& dir, const std::string& output, int exitCode = 0) {
  // The quoted 'END' delimiter makes the shell print output verbatim, with no expansion of $ or
  // backslashes. cat is called by its absolute path because tests narrow PATH to this directory
  // alone.
  fs::path script = dir.Write("go", "#!/bin/sh\n/bin/cat <<'END'\n" + output + "\nEND\nexit " +
                                        std::to_string(exitCode) + "\n");
  // Mode 0755 makes the script executable, which lookGoPath requires before it takes a file.
  chmod(script.c_str(), 0755);
}

// The first record has another Dir and is skipped. The second matches because "/work/./m/" and
// "/work/m" name the same directory, and the unknown "Unknown" field does not stop decoding.
TEST(DecodeGoListOutput, PicksTheRecordOfTheDirectory) {
  const std::string output = R"({
	"Path": "example.com/other",
	"Dir": "/work/other",
	"GoMod": "/work/other/go.mod",
	"GoVersion": "1.20"
}
{
	"Path": "example.com/m",
	"Main": true,
	"Dir": "/work/./m/",
	"GoMod": "/work/m/go.mod",
	"GoVersion": "1.22.3",
	"Unknown": [1, 2]
})";
  std::optional<goListModule> record = decodeGoListOutput(output, "/work/m");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->Path, "example.com/m");
  EXPECT_TRUE(record->Main);
  // The returned Dir keeps the text that `go` printed; only the comparison uses the normalised
  // form.
  EXPECT_EQ(record->Dir, "/work/./m/");
  EXPECT_EQ(record->GoMod, "/work/m/go.mod");
  EXPECT_EQ(record->GoVersion, "1.22.3");
}

// A relative Dir such as "sub" counts as relative to the process's working directory, so cwd +
// "/sub" matches it.
TEST(DecodeGoListOutput, RelativeDirIsResolvedAgainstTheWorkingDirectory) {
  std::optional<std::string> cwd = absolutePath(".");
  ASSERT_TRUE(cwd.has_value());
  std::optional<goListModule> record =
      decodeGoListOutput(R"({"Dir": "sub", "GoVersion": "1.21"})", *cwd + "/sub");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->GoVersion, "1.21");
}

TEST(DecodeGoListOutput, GivesNothingForUnusableOutput) {
  struct Case {
    const char* name;
    const char* output;
  };
  // The two cases "before the match" show that one bad record ends the search even though a later
  // record names /work/m. A Main or GoVersion of the wrong JSON type rejects the record rather
  // than leaving a default.
  const Case cases[] = {
      {"empty", ""},
      {"only blanks", " \n\t"},
      {"no record for the directory", R"({"Dir": "/work/other"})"},
      {"record without Dir", R"({"GoVersion": "1.22"})"},
      {"truncated object", R"({"Dir": "/work/m", "GoVersion": "1.2)"},
      {"text instead of JSON", "go: cannot find main module"},
      {"malformed record before the match", R"({"Dir": "/work/x",} {"Dir": "/work/m"})"},
      {"wrong type before the match", R"({"Dir": 7} {"Dir": "/work/m"})"},
      {"array instead of object", R"([{"Dir": "/work/m"}])"},
      {"Main is not a boolean", R"({"Dir": "/work/m", "Main": "yes"})"},
      {"GoVersion is not a string", R"({"Dir": "/work/m", "GoVersion": 1.22})"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(decodeGoListOutput(c.output, "/work/m").has_value()) << c.name;
  }
}

// The search stops at the first matching record, so the unbalanced braces and text after it never
// reach the parser.
TEST(DecodeGoListOutput, GarbageAfterTheMatchIsNeverRead) {
  EXPECT_TRUE(decodeGoListOutput(R"({"Dir": "/work/m"} }}} not json)", "/work/m").has_value());
}

// Path comes from Module.Path and GoVersion from Go, while Dir and GoMod are the arguments, not
// anything in the output. A null Require is accepted.
TEST(DecodeGoModEdit, ReadsTheGoDirective) {
  const char* output = R"({"Module": {"Path": "example.com/m"}, "Go": "1.99", "Require": null})";
  std::optional<goListModule> record = decodeGoModEdit(output, "/w/m", "/w/m/go.mod");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->Path, "example.com/m");
  EXPECT_EQ(record->GoVersion, "1.99");
  EXPECT_EQ(record->GoMod, "/w/m/go.mod");
  EXPECT_EQ(record->Dir, "/w/m");
  // Rejected: empty and truncated input, a numeric Go, a numeric Module.Path, and an array in
  // place of an object.
  for (const char* bad : {"", "{", R"({"Go": 1.99})", R"({"Module": {"Path": 3}})", "[]"}) {
    EXPECT_FALSE(decodeGoModEdit(bad, "/w/m", "/w/m/go.mod").has_value()) << bad;
  }
}

TEST(LookGoPath, FindsTheFirstExecutableGoOnAbsolutePathEntries) {
  TempDir notExecutable, relativeHidden, first, second;
  notExecutable.Write("go", "");
  fakeGo(first, "");
  fakeGo(second, "");
  fs::create_directory(relativeHidden.path() / "go");  // a directory is no executable
  // Entry by entry: "relative/bin" is relative and skipped, the empty entry would mean the working
  // directory and is skipped, then a plain file written with no chmod, then a directory named go,
  // then the first real match. second also holds a `go`, but the search stops at first.
  scopedPath path("relative/bin::" + notExecutable.path().string() + ":" +
                  relativeHidden.path().string() + ":" + first.path().string() + ":" +
                  second.path().string());
  EXPECT_EQ(lookGoPath(), (first.path() / "go").string());
}

TEST(LookGoPath, NothingWithoutGoOnPath) {
  TempDir empty;
  {
    scopedPath path(empty.path().string());
    EXPECT_FALSE(lookGoPath().has_value());
  }
  {
    // A `go` in the working directory is not taken through an empty entry.
    TempDir cwd;
    fakeGo(cwd, "");
    fs::path old = fs::current_path();
    // With the working directory holding an executable `go`, both the empty entry and "." would
    // find it if relative entries were searched.
    fs::current_path(cwd.path());
    scopedPath path(":.");
    EXPECT_FALSE(lookGoPath().has_value());
    // Restores the working directory before scopedPath restores PATH. EXPECT does not end the
    // test, so this line always runs.
    fs::current_path(old);
  }
}

// A `go` that hangs is stopped by the run's token with everything it started;
// its time limit is RunCommand's to test, with a shorter one.
TEST(RunGo, CancelStopsAHangingGoAndItsGroup) {
  TempDir bin, module;
  // The script prints its own pid, starts a 30-second sleep in the background and waits for it.
  // Killing only the shell would leave the sleep running in the same group.
  fs::path go = bin.Write("go", "#!/bin/sh\necho $$\n/bin/sleep 30 &\nwait\n");
  chmod(go.c_str(), 0755);
  scopedPath path(bin.path().string());
  CancelToken cancel;
  // Cancels after 300 ms, once the script has printed its pid and begun waiting.
  std::thread canceller([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cancel.Cancel();
  });
  auto start = std::chrono::steady_clock::now();
  CommandOutput out = runGo({"env"}, module.path().string(), cancel);
  auto took = std::chrono::steady_clock::now() - start;
  canceller.join();
  ASSERT_NE(out.error, nullptr);
  EXPECT_EQ(out.error->Error(), "'" + go.string() + "' was cancelled");
  // Ten seconds is far below both the 30-second sleep and kToolTimeLimit, so only the cancel can
  // have ended the run.
  EXPECT_LT(took, std::chrono::seconds(10));
  // The pid printed before the cancel, e.g. "4711\n", becomes 4711 and is taken as the id of the
  // group to inspect.
  const int group = std::atoi(out.stdoutText.c_str());
  ASSERT_GT(group, 0) << out.stdoutText;
  // No process of that group may survive, including the background sleep.
  EXPECT_EQ(testutil::LiveGroupMembers(group), std::vector<int>{});
}

TEST(RunGoList, ReadsTheOutputOfTheGoOnPath) {
  TempDir bin, module;
  std::string dir = *absolutePath(module.path().string());
  // The fake prints one record whose Dir is the module directory. GoMod is never checked, so any
  // value serves.
  fakeGo(bin, R"({"Dir": ")" + dir + R"(", "GoVersion": "1.23", "GoMod": "x/go.mod"})");
  scopedPath path(bin.path().string());
  std::optional<goListModule> record = runGoList(dir, kNeverCancelled);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->GoVersion, "1.23");
}

// Three causes of nothing: exit status 1 despite a valid record, a truncated object with a control
// byte, and a PATH directory with no `go` at all.
TEST(RunGoList, NothingWhenGoFailsPrintsGarbageOrIsMissing) {
  TempDir failing, garbage, missing, module;
  std::string dir = *absolutePath(module.path().string());
  fakeGo(failing, R"({"Dir": ")" + dir + R"("})", 1);
  fakeGo(garbage, "{\"Dir\": \"" + dir + "\", \x01");
  for (const TempDir* bin : {&failing, &garbage, &missing}) {
    scopedPath path(bin->path().string());
    EXPECT_FALSE(runGoList(dir, kNeverCancelled).has_value()) << bin->path();
  }
}

// Uses the installed `go`. The go.mod path in the record is the module directory plus "/go.mod".
TEST(RunGoList, ListsARealModule) {
  TempDir module;
  module.Write("go.mod", "module example.com/listed\n\ngo 1.21\n");
  std::string dir = *absolutePath(module.path().string());
  std::optional<goListModule> record = runGoList(dir, kNeverCancelled);
  ASSERT_TRUE(record.has_value()) << "is go on PATH?";
  EXPECT_EQ(record->Path, "example.com/listed");
  EXPECT_EQ(record->GoMod, dir + "/go.mod");
  EXPECT_EQ(record->GoVersion, "1.21");
}

// A go.mod requiring Go 1.99 is read through `go mod edit -json`, which accepts it where `go list`
// would not.
TEST(ReadGoModFile, ReadsAGoModThatTheToolchainRefusesToList) {
  TempDir module;
  module.Write("go.mod", "module example.com/newer\n\ngo 1.99\n");
  std::string dir = *absolutePath(module.path().string());
  std::optional<goListModule> record = readGoModFile(dir, kNeverCancelled);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->GoVersion, "1.99");
  EXPECT_EQ(record->GoMod, dir + "/go.mod");
}

}  // namespace
}  // namespace quarlo::core
