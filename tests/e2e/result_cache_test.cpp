// The result cache end to end: the installed executable run twice and more on
// a project in a scratch directory, with edits between the runs that must
// and must not make it analyse again.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <unistd.h>

#include "analyzer/cache/cache_dir.h"
#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kCached = "were taken from the cache";
constexpr const char* kAnalysed = "Starting analysis of";

// sameOperands is a file of package p with one warning of V8001 in function
// name.
std::string sameOperands(const std::string& name) {
  return "package p\n\nfunc " + name + "(x int) bool { return x == x }\n";
}

class ResultCache : public ::testing::Test {
 protected:
  void SetUp() override {
    project_.Write("go.mod", "module example.com/p\n\ngo 1.22\n");
    for (int i = 0; i < 6; ++i) {
      std::string name = "f" + std::to_string(i);
      project_.Write(name + ".go", sameOperands(name));
    }
    project_.Write("README.md", "A project.\n");
  }

  // analyze runs the product on the project with two threads, so that files
  // finish in varying order, and the given extra arguments.
  testutil::ProcessResult analyze(std::vector<std::string> extra = {}) {
    std::vector<std::string> argv{testutil::BinPath("quarlo-golang"),
                                  "analyze",
                                  project_.path().string(),
                                  "-j",
                                  "2",
                                  "-o",
                                  report().string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return testutil::RunProcess(argv, options());
  }
  testutil::ProcessOptions options() const {
    testutil::ProcessOptions options;
    options.workingDir = work_.path().string();
    options.env = testutil::IsolatedHome(home_.path().string());
    return options;
  }
  fs::path report() const { return work_.path() / "report.json"; }
  fs::path entries() const {
    return cache::ResultsDir((home_.path() / "cache" / "quarlo-golang").string());
  }
  std::vector<fs::path> entryFiles() const {
    std::vector<fs::path> files;
    if (fs::is_directory(entries())) {
      for (const auto& e : fs::directory_iterator(entries())) files.push_back(e.path());
    }
    return files;
  }

  testutil::TempDir project_, work_, home_;
};

TEST_F(ResultCache, SecondRunGivesTheSameReportWithoutAnalysing) {
  testutil::ProcessResult cold = analyze();
  ASSERT_EQ(cold.exitCode, 0) << cold.out << cold.err;
  EXPECT_THAT(cold.out, HasSubstr(kAnalysed));
  std::string coldReport = testutil::ReadFile(report());
  EXPECT_THAT(coldReport, HasSubstr("V8001"));
  ASSERT_EQ(entryFiles().size(), 2u);  // the project's and its one package's

  testutil::ProcessResult warm = analyze();
  ASSERT_EQ(warm.exitCode, 0) << warm.out << warm.err;
  EXPECT_THAT(warm.out, HasSubstr("The results of 6 file(s) were taken from the cache"));
  EXPECT_THAT(warm.out, Not(HasSubstr(kAnalysed)));
  EXPECT_EQ(warm.err, "");
  EXPECT_EQ(testutil::ReadFile(report()), coldReport);
}

// The report lists the files in the same order on every run, whatever the
// order in which two threads finished them.
TEST_F(ResultCache, ColdRunsGiveTheSameBytes) {
  ASSERT_EQ(analyze({"--no-cache"}).exitCode, 0);
  std::string first = testutil::ReadFile(report());
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(analyze({"--no-cache"}).exitCode, 0);
    EXPECT_EQ(testutil::ReadFile(report()), first) << "run " << i;
  }
  EXPECT_TRUE(entryFiles().empty());  // --no-cache writes nothing either
}

struct edit {
  std::string name;
  std::function<void(testutil::TempDir& project, const fs::path& work)> apply;
  std::vector<std::string> args;  // of the run after the edit
  bool cached;
  std::string inReport;  // a text the report then holds
  std::string notInReport;
};

// Each edit is made after a cold run; the run after it must analyse again
// exactly when the edit changes what the rules see, and its report must
// then be that of a cold run.
TEST_F(ResultCache, AnalysesAgainExactlyWhenAnInputChanged) {
  std::vector<edit> edits = {
      {"nothing", [](auto&, auto&) {}, {}, true, "f3", ""},
      {"a Go file",
       [](auto& p, auto&) { p.Write("f9.go", sameOperands("added")); },
       {},
       false,
       "f9.go",
       ""},
      {"a Go file's contents",
       [](auto& p, auto&) { p.Write("f0.go", "package p\n\nfunc f0() {}\n"); },
       {},
       false,
       "f1.go",
       "f0.go"},
      {"a file that is no source",
       [](auto& p, auto&) { p.Write("README.md", "Changed.\n"); },
       {},
       true,
       "f0.go",
       ""},
      {"the rule selection", [](auto&, auto&) {}, {"-R", "V8001=off,V8002=on"}, false, "", "V8001"},
      {"a suppress file of every warning (applied to the cached result)",
       [](auto&, const fs::path& work) {
         testutil::ProcessOptions options;
         options.workingDir = work.string();
         options.env = testutil::IsolatedHome((work / "suppressing").string());
         testutil::RunProcess(
             {testutil::BinPath("quarlo-golang"), "suppress", "report.json", "-o", "s.json"},
             options);
       },
       {"-s", "s.json"},
       true,
       "",
       "V8001"},
      {"the source-tree root (applied to the cached result)",
       [](auto&, auto&) {},
       {"-r", "/"},
       true,
       "|?|",
       ""},
  };
  for (const edit& e : edits) {
    SCOPED_TRACE(e.name);
    testutil::TempDir project, work, home;
    for (int i = 0; i < 3; ++i) {
      project.Write("f" + std::to_string(i) + ".go", sameOperands("f" + std::to_string(i)));
    }
    project.Write("f3.go", sameOperands("f3"));
    project.Write("go.mod", "module example.com/p\n\ngo 1.22\n");
    project.Write("README.md", "A project.\n");
    testutil::ProcessOptions options;
    options.workingDir = work.path().string();
    options.env = testutil::IsolatedHome(home.path().string());
    auto run = [&](std::vector<std::string> extra) {
      std::vector<std::string> argv{testutil::BinPath("quarlo-golang"), "analyze",
                                    project.path().string(), "-o", "report.json"};
      argv.insert(argv.end(), extra.begin(), extra.end());
      return testutil::RunProcess(argv, options);
    };
    ASSERT_EQ(run({}).exitCode, 0);
    e.apply(project, work.path());
    testutil::ProcessResult after = run(e.args);
    ASSERT_EQ(after.exitCode, 0) << after.out << after.err;
    EXPECT_EQ(after.out.find(kCached) != std::string::npos, e.cached) << after.out;
    std::string afterReport = testutil::ReadFile(work.path() / "report.json");
    if (!e.inReport.empty()) EXPECT_THAT(afterReport, HasSubstr(e.inReport));
    if (!e.notInReport.empty()) EXPECT_THAT(afterReport, Not(HasSubstr(e.notInReport)));
    // What a run without the cache reports for the same inputs.
    std::vector<std::string> coldArgs = e.args;
    coldArgs.push_back("--no-cache");
    ASSERT_EQ(run(coldArgs).exitCode, 0);
    EXPECT_EQ(testutil::ReadFile(work.path() / "report.json"), afterReport);
  }
}

// writePackages writes a module of four packages: a, whose interface gives
// V8022 the method name "handle"; b; c, which imports b; and d, whose
// function handle would be warned about by V8022 without that name. Each
// has a warning of V8001.
void writePackages(testutil::TempDir& project) {
  project.Write("go.mod", "module example.com/q\n\ngo 1.22\n");
  project.Write("a/a.go",
                "package a\n\ntype handler interface {\n\thandle(code int, body string) int\n}\n\n"
                "func A(x int) bool { return x == x }\n");
  project.Write("b/b.go", "package b\n\nfunc B(x int) bool { return x == x }\n");
  project.Write("b/testdata/t.go", "package t\n");
  project.Write("c/c.go",
                "package c\n\nimport \"example.com/q/b\"\n\n"
                "func C(x int) bool { return b.B(x) && x == x }\n");
  project.Write(
      "d/d.go",
      "package d\n\nfunc handle(code int, body string) int {\n\tn := code\n\treturn n\n}\n\n"
      "func D(x int) bool { return x == x }\n");
}

// analysedFiles is the files that a run's progress lines name, by their
// paths below dir.
std::set<std::string> analysedFiles(const std::string& out, const fs::path& dir) {
  std::set<std::string> files;
  std::string marker = "Analyzing: " + dir.string() + "/";
  for (size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at + 1)) {
    size_t begin = at + marker.size();
    files.insert(out.substr(begin, out.find('\n', begin) - begin));
  }
  return files;
}

// After a cold run, an edit makes the next run analyse the packages that
// read what it changed, and nothing else; the report is that of a run
// without the cache, V8022's warnings included (its interface method
// names come from package a, which such a run may not load).
TEST_F(ResultCache, AnalysesAgainThePackagesThatAnEditReaches) {
  struct packageEdit {
    std::string name;
    std::function<void(testutil::TempDir& project)> apply;
    std::set<std::string> analysed;
  };
  auto append = [](const char* file) {
    return [file](testutil::TempDir& p) {
      p.Write(file, testutil::ReadFile(p.path() / file) + "\n// edited\n");
    };
  };
  std::vector<packageEdit> edits = {
      {"a package nothing imports", append("d/d.go"), {"d/d.go"}},
      {"a package that another imports", append("b/b.go"), {"b/b.go", "c/c.go"}},
      {"a package's testdata (its importer reads the package alone)",
       append("b/testdata/t.go"),
       {"b/b.go"}},
      {"a test of the package the interface names come from",
       [](auto& p) {
         p.Write("a/a_test.go", "package a\n\nfunc t(x int) bool { return x == x }\n");
       },
       {"a/a.go", "a/a_test.go"}},
      {"the package the interface names come from",
       append("a/a.go"),
       {"a/a.go", "b/b.go", "c/c.go", "d/d.go"}},
      {"go.mod", append("go.mod"), {"a/a.go", "b/b.go", "c/c.go", "d/d.go"}},
      {"a new package",
       [](auto& p) { p.Write("e/e.go", "package e\n\nfunc E(x int) bool { return x != x }\n"); },
       {"e/e.go"}},
      {"a new test file",
       [](auto& p) {
         p.Write("d/d_test.go", "package d_test\n\nfunc t(x int) bool { return x == x }\n");
       },
       {"d/d.go", "d/d_test.go"}},
      {"a package removed", [](auto& p) { fs::remove_all(p.path() / "d"); }, {}},
      {"a file that no build reads", [](auto& p) { p.Write("b/notes.txt", "notes\n"); }, {}},
  };
  for (const packageEdit& e : edits) {
    SCOPED_TRACE(e.name);
    // V8022 leaves alone files whose paths mark them as tests.
    testutil::TempDir project("quarlo-packages"), work, home;
    writePackages(project);
    testutil::ProcessOptions options;
    options.workingDir = work.path().string();
    options.env = testutil::IsolatedHome(home.path().string());
    auto run = [&](std::vector<std::string> extra) {
      std::vector<std::string> argv{testutil::BinPath("quarlo-golang"),
                                    "analyze",
                                    project.path().string(),
                                    "-R",
                                    "ALL=on",
                                    "-o",
                                    "report.json"};
      argv.insert(argv.end(), extra.begin(), extra.end());
      return testutil::RunProcess(argv, options);
    };
    testutil::ProcessResult cold = run({});
    ASSERT_EQ(cold.exitCode, 0) << cold.out << cold.err;
    ASSERT_EQ(analysedFiles(cold.out, project.path()).size(), 4u) << cold.out;
    e.apply(project);
    testutil::ProcessResult after = run({});
    ASSERT_EQ(after.exitCode, 0) << after.out << after.err;
    EXPECT_EQ(after.err, "");
    EXPECT_EQ(analysedFiles(after.out, project.path()), e.analysed) << after.out;
    std::string afterReport = testutil::ReadFile(work.path() / "report.json");
    EXPECT_THAT(afterReport, HasSubstr("V8001"));
    EXPECT_THAT(afterReport, Not(HasSubstr("V8022")));  // "handle" implements a's interface
    ASSERT_EQ(run({"--no-cache"}).exitCode, 0);
    EXPECT_EQ(afterReport, testutil::ReadFile(work.path() / "report.json"));
    testutil::ProcessResult again = run({});
    EXPECT_THAT(again.out, HasSubstr("The results of ")) << again.out;
    EXPECT_EQ(analysedFiles(again.out, project.path()), std::set<std::string>{}) << again.out;
  }
}

// V8022's interface method names come from the first package directory in
// import path order, a, not from z, which the loader lists first because a
// imports it: z's handle implements a's interface and is left alone, on
// every run, with or without the cache.
TEST_F(ResultCache, InterfaceNamesComeFromTheFirstPackageDirectory) {
  testutil::TempDir project("quarlo-packages");
  project.Write("go.mod", "module example.com/q\n\ngo 1.22\n");
  project.Write("a/a.go",
                "package a\n\nimport \"example.com/q/z\"\n\n"
                "type handler interface {\n\thandle(code int, body string) int\n}\n\n"
                "var _ = z.Z\n");
  project.Write(
      "z/z.go",
      "package z\n\nfunc handle(code int, body string) int {\n\tn := code\n\treturn n\n}\n\n"
      "func Z(x int) bool { return x == x }\n");
  for (std::vector<std::string> extra :
       {std::vector<std::string>{"--no-cache"}, std::vector<std::string>{}, {}}) {
    extra.insert(extra.end(), {"-R", "ALL=on"});
    std::vector<std::string> argv{testutil::BinPath("quarlo-golang"), "analyze",
                                  project.path().string(), "-o", report().string()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    testutil::ProcessResult r = testutil::RunProcess(argv, options());
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    std::string written = testutil::ReadFile(report());
    EXPECT_THAT(written, HasSubstr("V8001"));
    EXPECT_THAT(written, Not(HasSubstr("V8022"))) << written;
  }
}

// A damaged entry is announced, never trusted, and written again.
TEST_F(ResultCache, UnusableEntryIsAnnouncedAndRewritten) {
  ASSERT_EQ(analyze().exitCode, 0);
  std::string coldReport = testutil::ReadFile(report());
  ASSERT_EQ(entryFiles().size(), 2u);
  for (const fs::path& entry : entryFiles()) {
    std::string bytes = testutil::ReadFile(entry);
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
  }

  testutil::ProcessResult r = analyze();
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  for (const char* what : {"the project", "its package"}) {
    EXPECT_THAT(r.err,
                HasSubstr(" holds a truncated entry: its length does not match its header; " +
                          std::string(what) + " is analysed again."));
  }
  EXPECT_THAT(r.err, HasSubstr("The cache entry " + entries().string() + "/"));
  EXPECT_THAT(r.out, HasSubstr(kAnalysed));
  EXPECT_EQ(testutil::ReadFile(report()), coldReport);

  testutil::ProcessResult again = analyze();
  EXPECT_THAT(again.out, HasSubstr(kCached));
  EXPECT_EQ(again.err, "");
}

// A cache that cannot be written costs the next run its speed, not this
// run its report.
TEST_F(ResultCache, UnwritableCacheGivesOneNoticeAndTheReport) {
  work_.Write("blocker", "a file where the cache's directory would be");
  std::string dir = (work_.path() / "blocker" / "cache").string();
  testutil::ProcessResult r = analyze({"--cache-dir", dir});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_THAT(r.err, HasSubstr("The result cache cannot be written: "));
  EXPECT_THAT(r.err, HasSubstr("The next run will analyse everything again."));
  EXPECT_THAT(testutil::ReadFile(report()), HasSubstr("V8001"));
  testutil::ProcessResult again = analyze({"--cache-dir", dir});
  EXPECT_THAT(again.out, HasSubstr(kAnalysed));
}

TEST_F(ResultCache, CacheDirFlagMovesTheCache) {
  std::string dir = (work_.path() / "elsewhere").string();
  ASSERT_EQ(analyze({"--cache-dir", "elsewhere"}).exitCode, 0);  // relative to the working dir
  EXPECT_TRUE(entryFiles().empty());
  EXPECT_EQ(std::distance(fs::directory_iterator(cache::ResultsDir(dir)), fs::directory_iterator()),
            2);
  EXPECT_THAT(analyze({"--cache-dir", dir}).out, HasSubstr(kCached));
  testutil::ProcessResult empty = analyze({"--cache-dir="});
  EXPECT_EQ(empty.exitCode, 2);
  EXPECT_THAT(empty.err, HasSubstr("The flag --cache-dir needs a value."));
}

// A workspace file above the project decides how it builds, but lies
// outside what the key reads: such a project is analysed afresh each time.
TEST_F(ResultCache, WorkspaceOutsideTheProjectIsNotCached) {
  testutil::TempDir outer;
  outer.Write("go.work", "go 1.22\n\nuse ./p\n");
  outer.Write("p/go.mod", "module example.com/p\n\ngo 1.22\n");
  outer.Write("p/a.go", sameOperands("a"));
  std::vector<std::string> argv{testutil::BinPath("quarlo-golang"), "analyze",
                                (outer.path() / "p").string(), "-o", report().string()};
  for (int run = 0; run < 2; ++run) {
    testutil::ProcessResult r = testutil::RunProcess(argv, options());
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_THAT(r.out, HasSubstr(kAnalysed)) << "run " << run;
    EXPECT_THAT(testutil::ReadFile(report()), HasSubstr("V8001"));
  }
  EXPECT_TRUE(entryFiles().empty());
}

// lookPath is the first executable called name in PATH's directories.
std::string lookPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "";
  for (size_t at = 0; at <= dirs.size();) {
    size_t end = std::min(dirs.find(':', at), dirs.size());
    fs::path candidate = fs::path(dirs.substr(at, end - at)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    at = end + 1;
  }
  return name;
}

// An interrupted load leaves no entry behind, so that the next run does not
// take a result that was never complete.
TEST_F(ResultCache, InterruptedRunLeavesNoEntry) {
  testutil::TempDir bin;
  // The analyzer's own questions go to the real go command; the front end's
  // package listing hangs until the run is stopped.
  std::string real = lookPath("go");
  fs::path go = bin.Write("go",
                          "#!/bin/sh\n"
                          "case \"$1\" in env | mod) exec " +
                              real +
                              " \"$@\" ;; esac\n"
                              "case \"$1 $2\" in 'list -m') exec " +
                              real +
                              " \"$@\" ;; esac\n"
                              "echo \"$@\" >> \"$0.hung\"\n"
                              "exec sleep 60\n");
  fs::permissions(go, fs::perms::owner_all);
  testutil::ProcessOptions interrupted = options();
  interrupted.env["PATH"] = bin.path().string() + ":" + std::getenv("PATH");
  // Long after the key was computed, while the front end waits for its list.
  interrupted.interruptAfter = std::chrono::milliseconds(2500);
  testutil::ProcessResult r = testutil::RunProcess(
      {testutil::BinPath("quarlo-golang"), "analyze", project_.path().string()}, interrupted);
  EXPECT_EQ(r.exitCode, 5) << r.out << r.err;
  EXPECT_THAT(r.out, HasSubstr("Analysis was stopped by user."));
  EXPECT_THAT(testutil::ReadFile(go.string() + ".hung"), HasSubstr("list")) << r.out << r.err;
  EXPECT_TRUE(entryFiles().empty());
  testutil::ProcessResult next = analyze();
  EXPECT_THAT(next.out, HasSubstr(kAnalysed));
  EXPECT_EQ(entryFiles().size(), 2u);
}

// Two runs at once on one cache each write a whole entry; the next run
// reads it.
TEST_F(ResultCache, RunsAtOnceShareTheCache) {
  std::vector<testutil::StartedProcess> runs;
  for (int i = 0; i < 2; ++i) {
    std::string out = (work_.path() / ("r" + std::to_string(i) + ".json")).string();
    runs.push_back(testutil::StartProcess(
        {testutil::BinPath("quarlo-golang"), "analyze", project_.path().string(), "-o", out},
        options()));
  }
  for (testutil::StartedProcess& run : runs) {
    close(run.stdinFd);
    EXPECT_EQ(testutil::WaitForExit(run.pid), 0);
    close(run.stdoutFd);
    close(run.stderrFd);
  }
  EXPECT_EQ(testutil::ReadFile(work_.path() / "r0.json"),
            testutil::ReadFile(work_.path() / "r1.json"));
  testutil::ProcessResult third = analyze();
  EXPECT_THAT(third.out, HasSubstr(kCached));
  EXPECT_EQ(third.err, "");
}

}  // namespace
}  // namespace quarlo
