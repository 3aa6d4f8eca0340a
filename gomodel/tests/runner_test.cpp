// The front-end runner with stand-in front ends: failures with and without an
// explanation, a stream cut off by a crash, cancellation of a front end that
// obeys SIGTERM and of one that ignores it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "gomodel/frontendRunner/runner.h"
#include "gomodel/tests/printable.h"
#include "gomodel/tests/snapshot_bytes.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::gomodel::frontendRunner {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class RunnerTest : public ::testing::Test {
 protected:
  // script writes an executable stand-in for the front end.
  std::string script(const std::string& name, const std::string& body) {
    auto path = dir_.Write(name, "#!/bin/sh\n" + body + "\n");
    // owner_all replaces the script's permissions with read, write and execute for its owner;
    // without the execute bit the runner could not start it.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
  }

  // run loads the fixture directory with the given front end. When log is given, each diagnostic
  // line the runner passes on is appended to it; with log null the lines are dropped.
  LoadResult run(const std::string& frontend, const CancelToken& cancel,
                 std::vector<std::string>* log = nullptr) {
    return LoadModule(frontend, dir_.path().string(), cancel, [log](std::string_view line) {
      // emplace_back builds a std::string from the view, so the stored lines stay valid after the
      // callback returns.
      if (log != nullptr) log->emplace_back(line);
    });
  }

  testutil::TempDir dir_;
};

// kLog is how the front end starts each line of the loader's diagnostic log.
const std::string kLog = "quarlo-golang-frontend log: ";

// Each case's script fails in its own way. The error must contain every string in want and none in
// absent. This keeps log lines (those prefixed with kLog), and stray output written before them,
// out of the explanation. For example, "own failure line" writes a log line and then a failure
// line and exits 3. The error must read "the front end exited with status 3:
// quarlo-golang-frontend: no module here", without "debug line".
TEST_F(RunnerTest, FailuresAreExplained) {
  struct {
    const char* name;
    std::string body;
    std::vector<std::string> want;
    std::vector<std::string> absent;
  } cases[] = {
      {"own failure line",
       "echo '" + kLog +
           "debug line' >&2; echo 'quarlo-golang-frontend: no module here' >&2; "
           "exit 3",
       {"the front end exited with status 3: quarlo-golang-frontend: no module here"},
       {"debug line"}},
      {"failure over several lines",
       "echo '" + kLog +
           "starting go list' >&2; "
           "printf 'quarlo-golang-frontend: loading m: go: errors parsing go.mod:\\n"
           "go.mod:7: syntax error (unterminated block)\\n\\n' >&2; exit 1",
       {"exited with status 1: quarlo-golang-frontend: loading m: go: errors parsing go.mod:\n"
        "go.mod:7: syntax error (unterminated block)"},
       {"starting go list"}},
      {"other stderr",
       "echo 'panic: boom' >&2; exit 2",
       {"exited with status 2", "panic: boom"},
       {}},
      {"crash after the log",
       "echo 'stray early line' >&2; echo '" + kLog +
           "parsing a.go' >&2; "
           "printf 'panic: boom\\n\\ngoroutine 1 [running]:\\nmain.main()\\n' >&2; exit 2",
       {"exited with status 2: panic: boom\n\ngoroutine 1 [running]:\nmain.main()"},
       {"parsing a.go", "stray early line"}},
      {"killed after the log",
       "echo '" + kLog + "parsing a.go' >&2; kill -9 $$",
       {"the front end was killed by signal 9"},
       {"parsing a.go"}},
      {"not a snapshot", "echo hello", {"reading the front end's snapshot", "wrong magic"}, {}},
      {"killed half-way", "head -c 300 \"$SNAPSHOT\"; kill -9 $$", {"was killed by signal 9"}, {}},
      {"empty and fine", "exit 0", {"truncated"}, {}},
  };
  // The snapshot is real front-end output for the directives fixture. The "killed half-way" case
  // reads it as $SNAPSHOT, so it writes 300 bytes of a valid stream before it kills itself.
  std::string snapshotFile =
      dir_.Write("snapshot.bin", tests::SnapshotBytes(tests::FixtureDir("directives")));
  setenv("SNAPSHOT", snapshotFile.c_str(), 1);
  // Each case rewrites the same fe.sh with its own body and uses a fresh CancelToken.
  for (const auto& c : cases) {
    CancelToken cancel;
    LoadResult r = run(script("fe.sh", c.body), cancel);
    ASSERT_NE(r.Err, nullptr) << c.name;
    EXPECT_EQ(r.Module, nullptr) << c.name;
    for (const std::string& w : c.want) EXPECT_THAT(r.Err->Error(), HasSubstr(w)) << c.name;
    for (const std::string& a : c.absent) {
      EXPECT_THAT(r.Err->Error(), Not(HasSubstr(a))) << c.name;
    }
  }
  // unsetenv keeps SNAPSHOT from staying set for later tests in the same process.
  unsetenv("SNAPSHOT");
}

// Standard error gets 2000 rounds of all 256 byte values (512000 bytes), then one 200000-byte line
// with no newline. The error must still begin with the failure line, show control bytes as \x
// escapes, say where it was cut, stay under 10000 bytes and pass Printable. No log line may exceed
// 65536 bytes.
TEST_F(RunnerTest, GarbageOnStandardErrorIsEscapedAndCut) {
  std::string garbage;
  for (int round = 0; round < 2000; ++round) {
    for (int b = 0; b < 256; ++b) garbage += static_cast<char>(b);
  }
  garbage += std::string(200000, 'x');  // one line far longer than any log line
  std::string file = dir_.Write("garbage.bin", garbage).string();
  std::vector<std::string> log;
  CancelToken cancel;
  LoadResult r = run(script("fe.sh",
                            "echo 'quarlo-golang-frontend: loading m: go said:' >&2; "
                            "cat '" +
                                file + "' >&2; exit 1"),
                     cancel, &log);
  ASSERT_NE(r.Err, nullptr);
  std::string text = r.Err->Error();
  EXPECT_THAT(text, HasSubstr("exited with status 1: quarlo-golang-frontend: loading m: go said:"));
  EXPECT_THAT(text, HasSubstr("\\x1b\\x1c\\x1d"));
  EXPECT_THAT(text, HasSubstr("[cut after"));
  EXPECT_LT(text.size(), 10000u);
  EXPECT_TRUE(tests::Printable(text)) << text;
  for (const std::string& line : log) EXPECT_LE(line.size(), 65536u);
}

// The script writes a prefixed log line "one", then "two" with neither the prefix nor a final
// newline, then a valid snapshot. The test expects the prefix stripped and both lines delivered.
TEST_F(RunnerTest, CopiedSnapshotLoadsAndLogLinesArrive) {
  std::string snapshotFile =
      dir_.Write("snapshot.bin", tests::SnapshotBytes(tests::FixtureDir("directives")));
  std::vector<std::string> log;
  CancelToken cancel;
  LoadResult r =
      run(script("fe.sh", "printf '" + kLog + "one\\ntwo' >&2; cat '" + snapshotFile + "'"), cancel,
          &log);
  ASSERT_EQ(r.Err, nullptr) << r.Err->Error();
  ASSERT_NE(r.Module, nullptr);
  // Dir is the directory given to LoadModule (the temporary one), not the directives fixture the
  // snapshot was made from.
  EXPECT_EQ(r.Module->Dir, dir_.path().string());
  EXPECT_FALSE(r.Module->Pkgs.empty());
  EXPECT_THAT(log, ::testing::ElementsAre("one", "two"));
}

// A module loaded in parts comes as a series of whole snapshots, one per part.
TEST_F(RunnerTest, SeriesOfSnapshotsGivesOnePartEach) {
  // SnapshotBytes returns an empty string when the front end fails, and every case below would
  // then be meaningless, so the test stops here.
  std::string snapshot = tests::SnapshotBytes(tests::FixtureDir("directives"));
  ASSERT_FALSE(snapshot.empty());
  std::string one = dir_.Write("one.bin", snapshot);
  std::string two = dir_.Write("two.bin", snapshot + snapshot);
  // trailing.bin is a whole snapshot followed by a few extra bytes. The case expects those bytes
  // to be reported as truncated rather than ignored.
  std::string trailing = dir_.Write("trailing.bin", snapshot + "QGSNAP");
  struct {
    const char* name;
    std::string file;
    size_t parts;       // 0: an error
    std::string error;  // in the error, when there are no parts
  } cases[] = {
      {"one snapshot", one, 1, ""},
      {"two snapshots", two, 2, ""},
      {"a snapshot and the start of another", trailing, 0, "truncated"},
  };
  for (const auto& c : cases) {
    CancelToken cancel;
    PartsResult r = LoadModuleParts(script("fe.sh", "cat '" + c.file + "'"), dir_.path().string(),
                                    1, cancel, nullptr);
    if (c.parts == 0) {
      ASSERT_NE(r.Err, nullptr) << c.name;
      EXPECT_THAT(r.Err->Error(), HasSubstr(c.error)) << c.name;
      EXPECT_TRUE(r.Parts.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(r.Err, nullptr) << c.name << ": " << r.Err->Error();
    ASSERT_EQ(r.Parts.size(), c.parts) << c.name;
    for (const auto& part : r.Parts) {
      EXPECT_EQ(part->Dir, dir_.path().string()) << c.name;
      EXPECT_FALSE(part->Pkgs.empty()) << c.name;
    }
  }
  // A front end asked for the whole module must write one snapshot.
  CancelToken cancel;
  // LoadModule must reject a stream of two snapshots instead of taking the first one.
  LoadResult whole = run(script("fe.sh", "cat '" + two + "'"), cancel);
  ASSERT_NE(whole.Err, nullptr);
  EXPECT_THAT(whole.Err->Error(), HasSubstr("wrote 2 snapshots for a module loaded whole"));
}

// The real front end, in parts as small as it can make them: each package
// with its tests in a part of its own, every root of the whole load in
// exactly one part.
TEST_F(RunnerTest, ModuleLoadedInPartsHoldsEveryRootOnce) {
  // The built front end loads the basic fixture whole and then in parts. The root IDs are compared
  // as multisets, so a root missing from the parts, or present in two of them, fails
  // UnorderedElementsAreArray.
  CancelToken cancel;
  LoadResult whole = LoadModule(tests::FrontendPath(), tests::FixtureDir("basic"), cancel, nullptr);
  ASSERT_EQ(whole.Err, nullptr) << whole.Err->Error();
  PartsResult parts =
      LoadModuleParts(tests::FrontendPath(), tests::FixtureDir("basic"), 1, cancel, nullptr);
  ASSERT_EQ(parts.Err, nullptr) << parts.Err->Error();
  std::vector<std::string> wholeRoots, partRoots;
  for (const packages::Package* p : whole.Module->Pkgs) wholeRoots.push_back(p->ID);
  std::vector<std::vector<std::string>> byPart;
  for (const auto& part : parts.Parts) {
    byPart.emplace_back();
    for (const packages::Package* p : part->Pkgs) {
      partRoots.push_back(p->ID);
      byPart.back().push_back(p->ID);
    }
  }
  EXPECT_THAT(partRoots, ::testing::UnorderedElementsAreArray(wholeRoots));
  EXPECT_EQ(parts.Parts.size(), 2u);  // example.com/basic with its tests, and example.com/basic/sub
  // Within each part, example.com/basic and its test variant must be either both present or both
  // absent.
  for (const auto& ids : byPart) {
    bool hasBasic = std::find(ids.begin(), ids.end(), "example.com/basic") != ids.end();
    bool hasVariant = std::find(ids.begin(), ids.end(),
                                "example.com/basic [example.com/basic.test]") != ids.end();
    EXPECT_EQ(hasBasic, hasVariant) << "a package and its test variant are in different parts";
  }
}

// The script writes each argument followed by '|' and exits 1. The expected text shows the runner
// passes "load" and the directory as two arguments, with the quotes and $HOME left unexpanded.
TEST_F(RunnerTest, ArgumentsReachTheFrontEndUnchanged) {
  // A directory name with blanks and quotes must arrive as one argument.
  std::string out = dir_.path().string() + "/args.txt";
  std::string fe = script("fe.sh", "printf '%s|' \"$@\" > '" + out + "'; exit 1");
  CancelToken cancel;
  // The result is ignored: only what the script recorded is checked.
  LoadModule(fe, "dir with 'quotes' and $HOME", cancel, nullptr);
  EXPECT_EQ(testutil::ReadFile(out), "load|dir with 'quotes' and $HOME|");
}

// The front end path does not exist, and the error must name it.
TEST_F(RunnerTest, MissingFrontEnd) {
  CancelToken cancel;
  LoadResult r = run(dir_.path().string() + "/nothing-here", cancel);
  ASSERT_NE(r.Err, nullptr);
  EXPECT_THAT(r.Err->Error(), HasSubstr("nothing-here"));
}

// A second thread cancels after 200 ms. Both a script that is replaced by sleep and one that traps
// TERM must end with "loading was cancelled" within 10 seconds. So the runner has to return even
// when the signal is ignored.
TEST_F(RunnerTest, CancellationStopsTheFrontEnd) {
  struct {
    const char* name;
    std::string body;
  } cases[] = {
      {"obeys SIGTERM", "exec sleep 60"},
      {"ignores SIGTERM", "trap '' TERM; while :; do sleep 0.05; done"},
  };
  for (const auto& c : cases) {
    CancelToken cancel;
    std::thread canceller([&cancel] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      cancel.Cancel();
    });
    auto start = std::chrono::steady_clock::now();
    LoadResult r = run(script("fe.sh", c.body), cancel);
    auto took = std::chrono::steady_clock::now() - start;
    // The join comes before any ASSERT. An early return from a failed assertion would otherwise
    // destroy a joinable thread that still refers to cancel.
    canceller.join();
    ASSERT_NE(r.Err, nullptr) << c.name;
    EXPECT_EQ(r.Err->Error(), "loading was cancelled") << c.name;
    EXPECT_LT(took, std::chrono::seconds(10)) << c.name;
  }
}

}  // namespace
}  // namespace quarlo::gomodel::frontendRunner
