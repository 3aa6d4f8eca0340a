// The analyze mode end to end: a built executable run on fixture projects,
// its standard output, exit code and report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "analyzer/cache/cache_dir.h"
#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// kAnalyzer is the executable under test: the test driver of the analyze mode,
// which adds the marker rule V9901 to the registry's rules.
constexpr const char* kAnalyzer = "quarlo-golang-run-driver";

// kProduct is the analyzer as it is installed, for what must hold of the real
// executable.
constexpr const char* kProduct = "quarlo-golang";

// kSameOperands is a Go file on which the product raises one warning.
constexpr const char* kSameOperands = "package p\n\nfunc same(x int) bool { return x == x }\n";

constexpr const char* kEmptyReport = "{\n  \"version\": 3,\n  \"warnings\": []\n}";

class AnalyzeRun : public ::testing::Test {
 protected:
  // analyze runs the analyzer on a fixture project with extra arguments, in a
  // scratch working directory with its own home and state directories.
  testutil::ProcessResult analyze(const std::string& fixture, std::vector<std::string> extra = {}) {
    return analyzePath(testutil::SourcePath("tests/e2e/testdata/" + fixture), std::move(extra));
  }
  testutil::ProcessResult analyzeWith(const testutil::ProcessOptions& options,
                                      const std::string& fixture, std::vector<std::string> extra) {
    std::vector<std::string> argv{testutil::BinPath(kAnalyzer), "analyze",
                                  testutil::SourcePath("tests/e2e/testdata/" + fixture), "-j", "1"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return testutil::RunProcess(argv, options);
  }
  // analyzePath is analyze for a project anywhere, run by executable.
  testutil::ProcessResult analyzePath(const std::string& project,
                                      std::vector<std::string> extra = {},
                                      const std::string& executable = kAnalyzer) {
    std::vector<std::string> argv{testutil::BinPath(executable), "analyze", project, "-j", "1"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return testutil::RunProcess(argv, options());
  }
  // options is how the analyzer is run: in a scratch working directory with
  // its own home and state directories.
  testutil::ProcessOptions options() const {
    testutil::ProcessOptions options;
    options.workingDir = work_.path().string();
    options.env = testutil::IsolatedHome(home_.path().string());
    options.withoutReadOverride = withoutReadOverride_;
    return options;
  }
  std::filesystem::path report() const { return work_.path() / "Veltrix.json"; }
  std::vector<std::filesystem::path> fallbackReports() const {
    std::filesystem::path reports =
        home_.path() / "state" / "Veltrix LLC" / "quarlo-golang" / "reports";
    std::vector<std::filesystem::path> written;
    if (std::filesystem::is_directory(reports)) {
      for (const auto& entry : std::filesystem::directory_iterator(reports)) {
        written.push_back(entry);
      }
    }
    return written;
  }

  testutil::TempDir work_;
  testutil::TempDir home_;
  bool withoutReadOverride_ = false;
};

TEST_F(AnalyzeRun, ProjectWithoutGoModGivesAnEmptyReport) {
  testutil::ProcessResult r = analyze("noGoMod");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("Nothing to analyze: no go.mod file was found in " +
                               testutil::SourcePath("tests/e2e/testdata/noGoMod") +
                               " or in any directory below it."));
  EXPECT_THAT(r.out, HasSubstr("Starting analysis of 0 file(s) using 1 thread(s)...\n"));
  EXPECT_EQ(testutil::ReadFile(report()), kEmptyReport);
  EXPECT_THAT(
      r.out,
      HasSubstr("The analysis report is saved at the following path: " + report().string() + "\n"));
}

TEST_F(AnalyzeRun, ModuleOfGeneratedFilesOnlyIsNotAnalysed) {
  testutil::ProcessResult r = analyze("generated");
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_THAT(r.err, HasSubstr("Analysis failed:\n"));
  EXPECT_THAT(r.err, HasSubstr("All files have been excluded from the analysis."));
  EXPECT_FALSE(std::filesystem::exists(report()));
}

TEST_F(AnalyzeRun, SourceFileListMatchingNothingGivesAnEmptyReport) {
  std::string list = work_.Write("list.txt", "nowhere/nothing.go\n").string();
  testutil::ProcessResult r = analyze("three", {"-S", list});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(testutil::ReadFile(report()), kEmptyReport);
}

TEST_F(AnalyzeRun, ReportToStandardOutputIsAllThatIsPrinted) {
  testutil::ProcessResult r = analyze("three", {"-o", "-"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kEmptyReport);
}

TEST_F(AnalyzeRun, IndicateWarningsReturnsOneOnlyWhenThereIsAWarning) {
  testutil::ProcessResult warned = analyze("warned", {"--indicate-warnings"});
  EXPECT_EQ(warned.exitCode, 1) << warned.err;
  EXPECT_THAT(warned.out,
              HasSubstr("Non-zero exit code (1) will be returned due to `--indicate-warnings`."));
  EXPECT_THAT(testutil::ReadFile(report()), HasSubstr("\"code\": \"V9901\""));

  testutil::ProcessResult clean = analyze("three", {"--indicate-warnings"});
  EXPECT_EQ(clean.exitCode, 0) << clean.err;
  EXPECT_THAT(clean.out, Not(HasSubstr("--indicate-warnings")));
}

TEST_F(AnalyzeRun, ReportIntoADirectoryRemovedDuringTheRunGoesToTheFallbackPath) {
  std::filesystem::path out = work_.path() / "out";
  std::filesystem::create_directory(out);
  testutil::ProcessResult r = analyze("removesOutput", {"-o", (out / "result.json").string()});
  ASSERT_FALSE(std::filesystem::exists(out)) << "the marker rule did not remove " << out;
  std::vector<std::filesystem::path> written = fallbackReports();
  ASSERT_EQ(written.size(), 1u) << r.out << r.err;
  EXPECT_TRUE(written[0].filename().string().starts_with("result_")) << written[0];
  EXPECT_THAT(testutil::ReadFile(written[0]), HasSubstr("\"code\": \"V9901\""));
  EXPECT_THAT(r.out, HasSubstr("The analysis report is saved at the following path: " +
                               written[0].string() + "\n"));
  EXPECT_NE(r.exitCode, 0);  // the missing directory is still an error of the run
}

TEST_F(AnalyzeRun, ProgressLinesAreNumberedInFileOrderWithOneThread) {
  testutil::ProcessResult r = analyze("three");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::string dir = testutil::SourcePath("tests/e2e/testdata/three");
  EXPECT_THAT(r.out, HasSubstr("Starting analysis of 3 file(s) using 1 thread(s)...\n"
                               "1/3 Analyzing: " +
                               dir +
                               "/a.go\n"
                               "2/3 Analyzing: " +
                               dir +
                               "/b.go\n"
                               "3/3 Analyzing: " +
                               dir + "/c.go\n"));
}

// kExitInterrupted is the exit code of a run that was interrupted: some files
// could not be analysed.
constexpr int kExitInterrupted = 5;

// kHangingGo stands in for `go`: the analyzer's own questions about a module
// (`go list -m`, `go mod edit`) fail, so that no version notice follows, and
// every other call, the front end's package listing among them, hangs until
// it is stopped.
constexpr const char* kHangingGo =
    "#!/bin/sh\n"
    "case \"$1 $2\" in 'list -m' | mod*) exit 1 ;; esac\n"
    "exec sleep 60\n";

TEST_F(AnalyzeRun, InterruptDuringLoadingWritesNoReportAndSaysSo) {
  testutil::TempDir bin;
  std::filesystem::path go = bin.Write("go", kHangingGo);
  std::filesystem::permissions(go, std::filesystem::perms::owner_all);
  testutil::ProcessOptions interrupted = options();
  const char* path = std::getenv("PATH");
  interrupted.env["PATH"] = bin.path().string() + ":" + (path != nullptr ? path : "/usr/bin:/bin");
  interrupted.interruptOnOutput = {"Preparing analysis context...\n"};
  work_.Write("Veltrix.json", "the report of an earlier run");

  testutil::ProcessResult r = analyzeWith(interrupted, "three", {});
  EXPECT_EQ(r.exitCode, kExitInterrupted) << r.out << r.err;
  EXPECT_THAT(r.out, HasSubstr("Analysis was stopped by user.\n"));
  EXPECT_THAT(r.out, HasSubstr("Analysis interrupted after "));
  EXPECT_THAT(r.out, HasSubstr("no report was written"));
  EXPECT_THAT(r.out, Not(HasSubstr("Analysis completed")));
  EXPECT_THAT(r.out, Not(HasSubstr("report is saved")));
  EXPECT_EQ(testutil::ReadFile(report()), "the report of an earlier run");
}

// kRecordingHangingGo stands in for `go` that never answers: each call
// appends its own process id and that of a child it starts to $GO_PIDS, then
// waits for the child. With $HANG_MODULE_QUESTIONS set, the analyzer's own
// questions about a module hang too, before the run prints anything;
// without it they fail, and the front end's package listing hangs.
constexpr const char* kRecordingHangingGo =
    "#!/bin/sh\n"
    "case \"$1 $2\" in 'list -m' | mod*) [ -n \"$HANG_MODULE_QUESTIONS\" ] || exit 1 ;; esac\n"
    "sleep 120 &\n"
    "echo $$ $! >> \"$GO_PIDS\"\n"
    "wait\n";

std::vector<int> recordedPids(const std::filesystem::path& file) {
  std::istringstream in(testutil::ReadFile(file));
  std::vector<int> pids;
  for (int pid; in >> pid;) pids.push_back(pid);
  return pids;
}

TEST_F(AnalyzeRun, SigintAndSigtermStopAGoThatHangsAndEverythingItStarted) {
  struct signalCase {
    const char* name;
    int signal;
    bool hangBeforeOutput;  // in the analyzer's module questions, else in the front end
  };
  const signalCase cases[] = {
      {"SIGINT, module question", SIGINT, true},
      {"SIGTERM, module question", SIGTERM, true},
      {"SIGINT, front end", SIGINT, false},
      {"SIGTERM, front end", SIGTERM, false},
  };
  for (const signalCase& c : cases) {
    testutil::TempDir bin;
    std::filesystem::path go = bin.Write("go", kRecordingHangingGo);
    std::filesystem::permissions(go, std::filesystem::perms::owner_all);
    testutil::ProcessOptions stopped = options();
    const char* path = std::getenv("PATH");
    stopped.env["PATH"] = bin.path().string() + ":" + (path != nullptr ? path : "/usr/bin:/bin");
    stopped.env["GO_PIDS"] = (bin.path() / "pids").string();
    if (c.hangBeforeOutput) stopped.env["HANG_MODULE_QUESTIONS"] = "1";
    // Long enough for the front end to have started its `go`.
    stopped.interruptAfter = std::chrono::milliseconds(1500);
    stopped.interruptSignal = c.signal;

    auto started = std::chrono::steady_clock::now();
    testutil::ProcessResult r = analyzeWith(stopped, "three", {});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60)) << c.name;
    EXPECT_EQ(r.exitCode, kExitInterrupted) << c.name << "\n" << r.out << r.err;
    EXPECT_THAT(r.out, HasSubstr("Analysis interrupted after ")) << c.name;
    EXPECT_THAT(r.out, Not(HasSubstr("report is saved"))) << c.name;
    std::vector<int> pids = recordedPids(bin.path() / "pids");
    EXPECT_FALSE(pids.empty()) << c.name << ": the hanging go was never run";
    EXPECT_EQ(testutil::LiveProcesses(pids), std::vector<int>{}) << c.name;
  }
}

TEST_F(AnalyzeRun, InterruptDuringAnalysisWritesAPartialReportMarkedAsSuch) {
  std::string dir = testutil::SourcePath("tests/e2e/testdata/interrupted");
  testutil::ProcessOptions interrupted = options();
  // The first file is done, and the second one is under analysis.
  interrupted.interruptOnOutput = {"1/3 Analyzing: " + dir + "/a.go\n",
                                   "Waiting for the interrupt.\n"};
  testutil::ProcessResult r = analyzeWith(interrupted, "interrupted", {});
  EXPECT_EQ(r.exitCode, kExitInterrupted) << r.out << r.err;
  EXPECT_THAT(r.out, HasSubstr("Analysis interrupted after "));
  EXPECT_THAT(r.out, HasSubstr("The partial analysis report is saved at the following path: " +
                               report().string() + "\n"));
  EXPECT_THAT(r.out, Not(HasSubstr("Analysis completed")));
  std::string text = testutil::ReadFile(report());
  EXPECT_THAT(text, ::testing::StartsWith("{\n  \"version\": 3,\n  \"interrupted\": true,\n"));
  EXPECT_THAT(text, HasSubstr(dir + "/a.go"));
  EXPECT_THAT(text, HasSubstr(dir + "/b.go"));  // under analysis at the interrupt: finished
  EXPECT_THAT(text, Not(HasSubstr(dir + "/c.go")));
}

// unwritableDirectory returns a directory in which no file can be created:
// one without write permission, or, for root, whom permissions do not stop,
// /sys, which refuses new files to everyone.
std::optional<std::filesystem::path> unwritableDirectory(const testutil::TempDir& scratch) {
  std::filesystem::path readOnly = scratch.path() / "read-only";
  std::filesystem::create_directory(readOnly);
  std::filesystem::permissions(
      readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  for (const std::filesystem::path& dir : {readOnly, std::filesystem::path("/sys")}) {
    std::string probe = (dir / "quarlo-probe").string();
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return dir;
    ::close(fd);
    ::unlink(probe.c_str());
  }
  return std::nullopt;
}

TEST_F(AnalyzeRun, ReportPathThatCannotBeWrittenStopsTheRunBeforeLoading) {
  testutil::TempDir scratch;
  std::optional<std::filesystem::path> readOnly = unwritableDirectory(scratch);
  ASSERT_TRUE(readOnly.has_value()) << "no directory here refuses new files";
  const std::string paths[] = {
      (*readOnly / "Veltrix.json").string(),
      (work_.path() / (std::string(300, 'r') + ".json")).string(),  // longer than a name may be
  };
  for (const std::string& path : paths) {
    testutil::ProcessResult r = analyze("three", {"-o", path});
    EXPECT_EQ(r.exitCode, 2) << path << "\n" << r.out << r.err;
    EXPECT_THAT(r.err, HasSubstr("Analysis failed:\n")) << path;
    EXPECT_THAT(r.err, HasSubstr(path));
    EXPECT_THAT(r.out, Not(HasSubstr("Preparing analysis context..."))) << path;
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::exists(path, ec)) << path;
  }
  std::filesystem::permissions(scratch.path() / "read-only", std::filesystem::perms::owner_all);
}

// A device cannot be tried out before the run without writing to it, so
// /dev/full refuses the report only at the end; the work is kept all the same.
TEST_F(AnalyzeRun, ReportRefusedAtTheEndGoesToTheFallbackPath) {
  testutil::ProcessResult r = analyze("warned", {"-o", "/dev/full"});
  EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
  EXPECT_THAT(r.err, HasSubstr("Analysis failed:\n"));
  EXPECT_THAT(r.err, HasSubstr("/dev/full: no space left on device"));
  std::vector<std::filesystem::path> written = fallbackReports();
  ASSERT_EQ(written.size(), 1u) << r.out << r.err;
  EXPECT_TRUE(written[0].filename().string().starts_with("full_")) << written[0];
  EXPECT_THAT(testutil::ReadFile(written[0]), HasSubstr("\"code\": \"V9901\""));
  EXPECT_THAT(r.out, HasSubstr("The analysis report is saved at the following path: " +
                               written[0].string() + "\n"));
}

// The report names the files below the path the user gave, so that a
// source-tree root given the same way still applies.
TEST_F(AnalyzeRun, ProjectGivenThroughALinkIsAnalysedUnderTheLinkPath) {
  testutil::TempDir tree;
  tree.Write("real/go.mod", "module example.com/p\n\ngo 1.22\n");
  tree.Write("real/p.go", kSameOperands);
  std::filesystem::path link = tree.path() / "linked";
  std::filesystem::create_directory_symlink(tree.path() / "real", link);

  testutil::ProcessResult r = analyzePath(link.string(), {"-r", link.string()}, kProduct);

  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("Starting analysis of 1 file(s) using 1 thread(s)...\n"
                               "1/1 Analyzing: " +
                               (link / "p.go").string() + "\n"));
  std::string written = testutil::ReadFile(report());
  EXPECT_THAT(written, HasSubstr("\"code\": \"V8001\""));
  EXPECT_THAT(written, HasSubstr("\"file\": \"|?|/p.go\""));
}

// The security rule V5901 is off by default and on when the rules flag
// selects it by its code, its group or all rules; the general rules stay on
// by default either way.
TEST_F(AnalyzeRun, RuleOffByDefaultRunsOnlyWhenSelected) {
  testutil::TempDir tree;
  tree.Write("m/go.mod", "module example.com/m\n\ngo 1.22\n");
  tree.Write("m/p.go", std::string(kSameOperands) + "\n// an override: \u202e\n");
  std::string project = (tree.path() / "m").string();
  struct Case {
    std::vector<std::string> flags;
    bool security;
    bool general;
  };
  const Case cases[] = {
      {{}, false, true},
      {{"-R", "V5901=on"}, true, true},
      {{"-R", "OWASP=on"}, true, true},
      {{"-R", "ALL=on"}, true, true},
      {{"-R", "ALL=on,V5901=off"}, false, true},
      {{"-R", "GA=off,V5901=on"}, true, false},
  };
  for (const Case& c : cases) {
    std::string flags;
    for (const std::string& flag : c.flags) flags += flag + " ";
    std::filesystem::remove(report());
    testutil::ProcessResult r = analyzePath(project, c.flags, kProduct);
    ASSERT_EQ(r.exitCode, 0) << flags << r.out << r.err;
    std::string written = testutil::ReadFile(report());
    EXPECT_EQ(written.find("\"code\": \"V5901\"") != std::string::npos, c.security) << flags;
    EXPECT_EQ(written.find("\"code\": \"V8001\"") != std::string::npos, c.general) << flags;
  }
}

// progressFiles returns the files named by the "i/N Analyzing: FILE" lines
// of out, sorted.
std::vector<std::string> progressFiles(const std::string& out) {
  std::vector<std::string> files;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    size_t at = line.find(" Analyzing: ");
    if (at != std::string::npos) files.push_back(line.substr(at + 12));
  }
  std::sort(files.begin(), files.end());
  return files;
}

// reportEntries returns the report's warnings, one text per warning, sorted.
std::vector<std::string> reportEntries(const std::string& report) {
  std::vector<std::string> entries;
  for (size_t at = report.find("    {\n      \"code\""); at != std::string::npos;) {
    size_t next = report.find("    {\n      \"code\"", at + 1);
    entries.push_back(report.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  for (std::string& entry : entries) {
    while (!entry.empty() && (entry.back() == '\n' || entry.back() == ',' || entry.back() == ' ' ||
                              entry.back() == ']' || entry.back() == '}')) {
      entry.pop_back();
    }
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// A module that the front end loads in parts, each package with its tests
// in a part of its own, gives the run the same files and the same warnings
// as one loaded whole: the count, every progress line and the report.
TEST_F(AnalyzeRun, ModuleLoadedInPartsIsAnalysedAsWhole) {
  testutil::ProcessResult whole = analyze("parts");
  std::filesystem::path wholeReport = work_.path() / "whole.json";
  std::filesystem::rename(report(), wholeReport);
  testutil::ProcessOptions inParts = options();
  inParts.env["QUARLO_E2E_PART_BYTES"] = "1";
  testutil::ProcessResult parts = analyzeWith(inParts, "parts", {});

  ASSERT_EQ(whole.exitCode, 0) << whole.out << whole.err;
  EXPECT_EQ(parts.exitCode, 0) << parts.out << parts.err;
  EXPECT_THAT(whole.out, HasSubstr("Starting analysis of 5 file(s) using 1 thread(s)...\n"));
  EXPECT_THAT(parts.out, HasSubstr("Starting analysis of 5 file(s) using 1 thread(s)...\n"));
  EXPECT_EQ(progressFiles(parts.out), progressFiles(whole.out));
  std::vector<std::string> expected = reportEntries(testutil::ReadFile(wholeReport));
  EXPECT_EQ(expected.size(), 4u);
  EXPECT_EQ(reportEntries(testutil::ReadFile(report())), expected);
}

// kCgoFile uses cgo; its second comparison lies on line 8 of the file, and on
// another line of cgo's translation of it.
constexpr const char* kCgoFile =
    "package p\n"
    "\n"
    "// #include <stdlib.h>\n"
    "import \"C\"\n"
    "\n"
    "func random(x int) bool {\n"
    "\t_ = C.rand()\n"
    "\treturn x == x\n"
    "}\n";

// The compiler is given cgo's translation of a cgo file and support files
// that cgo writes into the build cache; none of them is analysed or named.
// The user's file is analysed at its own lines when cgo is on, unless the
// user's file itself is generated, and left out, as the build leaves it
// out, when cgo is off.
TEST_F(AnalyzeRun, CgoFilesAreAnalysedAsTheUserWroteThem) {
  struct cgoCase {
    const char* cgoEnabled;
    std::string cgoSource;
    std::vector<std::string> files;  // in the order of the progress lines
  };
  const std::string generated =
      std::string("// Code generated by hand; DO NOT EDIT.\n\n") + kCgoFile;
  const cgoCase cases[] = {
      {"1", kCgoFile, {"p.go", "c.go"}},
      {"0", kCgoFile, {"p.go"}},
      {"1", generated, {"p.go"}},
  };
  testutil::TempDir cache;
  for (const cgoCase& c : cases) {
    testutil::TempDir tree;
    tree.Write("m/go.mod", "module example.com/p\n\ngo 1.22\n");
    tree.Write("m/p.go", kSameOperands);
    tree.Write("m/c.go", c.cgoSource);
    testutil::ProcessOptions run = options();
    run.env["CGO_ENABLED"] = c.cgoEnabled;
    run.env["GOCACHE"] = cache.path().string();
    std::string project = (tree.path() / "m").string();

    testutil::ProcessResult r =
        testutil::RunProcess({testutil::BinPath(kProduct), "analyze", project, "-j", "1"}, run);

    EXPECT_EQ(r.exitCode, 0) << c.cgoEnabled << "\n" << r.out << r.err;
    std::string progress = "Starting analysis of " + std::to_string(c.files.size()) +
                           " file(s) using 1 thread(s)...\n";
    for (size_t i = 0; i < c.files.size(); ++i) {
      progress += std::to_string(i + 1) + "/" + std::to_string(c.files.size()) +
                  " Analyzing: " + project + "/" + c.files[i] + "\n";
    }
    EXPECT_THAT(r.out, HasSubstr(progress)) << c.cgoEnabled;
    std::string written = testutil::ReadFile(report());
    EXPECT_THAT(written, Not(HasSubstr(cache.path().string()))) << c.cgoEnabled;
    EXPECT_THAT(r.out, Not(HasSubstr(cache.path().string()))) << c.cgoEnabled;
    const std::string cgoWarning = "\"file\": \"" + project + "/c.go\",\n          \"line\": 8,";
    if (c.files.size() == 2) {
      EXPECT_THAT(written, HasSubstr(cgoWarning)) << written;
    } else {
      EXPECT_THAT(written, Not(HasSubstr("c.go"))) << written;
    }
  }
}

// A module may ask for a Go newer than the installed one: the run says so,
// analyses it all the same, and leaves the module's files as they were.
// Where even the copy cannot be loaded (here: a vendor directory that does
// not match the requirements), the reason comes first.
TEST_F(AnalyzeRun, ModuleAskingForANewerGoIsAnnouncedAndAnalysed) {
  const std::string goMod = "module example.com/p\n\ngo 1.99\n\ntoolchain go1.99.1\n";
  testutil::TempDir tree;
  tree.Write("m/go.mod", goMod);
  tree.Write("m/p.go", kSameOperands);
  tree.Write("broken/go.mod", goMod + "\nrequire example.com/absent v1.0.0\n");
  tree.Write("broken/p.go", kSameOperands);
  tree.Write("broken/vendor/modules.txt", "");
  testutil::ProcessOptions run = options();
  run.env["GOTOOLCHAIN"] = "local";

  std::string project = (tree.path() / "m").string();
  testutil::ProcessResult r =
      testutil::RunProcess({testutil::BinPath(kProduct), "analyze", project, "-j", "1"}, run);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_THAT(r.out, HasSubstr("'" + project + "/go.mod' module requires Go 1.99."));
  EXPECT_THAT(r.out, HasSubstr("1/1 Analyzing: " + project + "/p.go\n"));
  EXPECT_THAT(testutil::ReadFile(report()), HasSubstr("\"code\": \"V8001\""));
  EXPECT_EQ(testutil::ReadFile(project + "/go.mod"), goMod);
  EXPECT_FALSE(std::filesystem::exists(project + "/go.sum"));

  std::string broken = (tree.path() / "broken").string();
  r = testutil::RunProcess({testutil::BinPath(kProduct), "analyze", broken, "-j", "1"}, run);
  EXPECT_EQ(r.exitCode, 4) << r.out << r.err;
  EXPECT_THAT(r.err, HasSubstr("go.mod asks for Go 1.99, and loading it as a module for Go "));
  EXPECT_THAT(r.err, HasSubstr("inconsistent vendoring"));
}

// A directory inside a module is not one: the run says so, keeps its exit
// code, and the command line it offers analyses that directory's files.
TEST_F(AnalyzeRun, DirectoryInsideAModuleNamesTheModuleAndTheCommandToRun) {
  testutil::TempDir tree;
  tree.Write("m/go.mod", "module example.com/m\n\ngo 1.22\n");
  tree.Write("m/top.go", "package m\n");
  tree.Write("m/sub/sub.go", "package sub\n");
  const std::string module = (tree.path() / "m").string();
  const std::string sub = module + "/sub";

  testutil::ProcessResult inside = analyzePath(sub);

  EXPECT_EQ(inside.exitCode, 0) << inside.err;
  const std::string selection = "skip-analysis=*,analyze=" + sub;
  EXPECT_THAT(
      inside.out,
      HasSubstr("Nothing to analyze: " + sub + " lies inside the Go module example.com/m, " +
                "whose go.mod file is " + module + "/go.mod, and a module is analyzed " +
                "from its own directory. To analyze the files below " + sub + ", run:\n" + "  " +
                kAnalyzer + " analyze " + module + " -P '" + selection + "'\n"));
  EXPECT_THAT(inside.out, HasSubstr("Starting analysis of 0 file(s)"));

  testutil::ProcessResult suggested = analyzePath(module, {"-P", selection});
  EXPECT_EQ(suggested.exitCode, 0) << suggested.err;
  EXPECT_THAT(suggested.out, HasSubstr("Starting analysis of 1 file(s) using 1 thread(s)...\n"
                                       "1/1 Analyzing: " +
                                       sub + "/sub.go\n"));
  EXPECT_THAT(suggested.out, Not(HasSubstr("Nothing to analyze")));
}

// fileRecords is the number of records of code for file in a report.
int fileRecords(const std::string& report, const std::string& code, const std::string& file) {
  int count = 0;
  for (size_t at = report.find("\"code\": \"" + code + "\""); at != std::string::npos;
       at = report.find("\"code\": \"" + code + "\"", at + 1)) {
    size_t next = report.find("\"code\"", at + 1);
    if (report.substr(at, next - at).find("\"file\": \"" + file + "\"") != std::string::npos) {
      ++count;
    }
  }
  return count;
}

// A file that cannot be read is not analysed, and the run says so: a V081
// record from each walk, the failure on standard error and exit code 5.
TEST_F(AnalyzeRun, FileWithoutReadPermissionIsReportedAndFailsTheRun) {
  testutil::TempDir project;
  project.Write("go.mod", "module example.com/p\n\ngo 1.22\n");
  project.Write("p.go", kSameOperands);
  std::filesystem::path locked = project.Write("locked.go", "package p\n");
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  withoutReadOverride_ = true;
  testutil::ProcessResult probe = testutil::RunProcess({"/bin/cat", locked.string()}, options());
  if (probe.exitCode == 0 || probe.exitCode == testutil::kCannotDropReadOverride) {
    GTEST_SKIP() << "this user reads files whatever their permissions (as root without the "
                    "capability to drop that), so an unreadable file cannot be made";
  }

  testutil::ProcessResult r = analyzePath(project.path().string(), {}, kProduct);

  EXPECT_EQ(r.exitCode, 5) << r.out << r.err;
  EXPECT_THAT(r.out, HasSubstr("Starting analysis of 2 file(s)"));
  EXPECT_THAT(r.err, HasSubstr("Failed to read file: " + locked.string() + ":\nopen " +
                               locked.string() + ": permission denied\n"));
  std::string written = testutil::ReadFile(report());
  EXPECT_EQ(fileRecords(written, "V081", locked.string()), 2) << written;
  EXPECT_THAT(written, HasSubstr("\"code\": \"V8001\""));  // the readable file is analysed
}

// A go.mod that the go command cannot parse fails the load: the run says why
// in the go command's own words, keeps the old report and caches nothing.
TEST_F(AnalyzeRun, BrokenGoModFailsTheLoadWithTheGoCommandsExplanation) {
  testutil::TempDir project;
  project.Write("go.mod", "module example.com/p\n\ngo 1.22\nrequire (\n");
  project.Write("p.go", kSameOperands);
  work_.Write("Veltrix.json", "the report of an earlier run");
  for (int run = 0; run < 2; ++run) {
    testutil::ProcessResult r = analyzePath(project.path().string(), {}, kProduct);
    EXPECT_EQ(r.exitCode, 4) << r.out << r.err;
    EXPECT_THAT(r.err, HasSubstr("Failed to load packages"));
    EXPECT_THAT(r.err, HasSubstr("go.mod:5: syntax error (unterminated block"));
    EXPECT_EQ(testutil::ReadFile(report()), "the report of an earlier run");
  }
  EXPECT_FALSE(std::filesystem::exists(
      cache::ResultsDir((home_.path() / "cache" / "quarlo-golang").string())));
}

// A front end that is killed, breaks off its output, writes something else
// or fails fails the load: the run names what happened, keeps the old
// report, caches nothing, and never crashes. The front end installed beside
// a copy of the product stands in for the real one and passes everything
// but the load through to it.
TEST_F(AnalyzeRun, FrontEndThatFailsMidStreamFailsTheLoad) {
  struct fault {
    std::string name;
    std::string load;  // what the stand-in does for a load
    std::string explanation;
  };
  // The first half of the real front end's output, whatever its length.
  const std::string half =
      "\"$real\" \"$@\" > \"$0.out\"; head -c $(($(wc -c < \"$0.out\") / 2)) \"$0.out\"";
  std::vector<fault> faults = {
      {"killed mid-stream", half + "; kill -KILL $$", "the front end was killed by signal 9"},
      {"output cut off, exit status 0", half,
       "reading the front end's snapshot: snapshot: unexpected end of the snapshot (truncated "
       "stream)"},
      {"no snapshot", "echo garbage",
       "reading the front end's snapshot: snapshot: not a snapshot (wrong magic word) at byte "
       "offset 0"},
      {"nothing but an error", "echo boom >&2; exit 3", "the front end exited with status 3: boom"},
  };
  testutil::TempDir project, install;
  project.Write("go.mod", "module example.com/p\n\ngo 1.22\n");
  project.Write("p.go", kSameOperands);
  std::filesystem::path product = install.path() / kProduct;
  std::error_code linked;
  std::filesystem::create_hard_link(testutil::BinPath(kProduct), product, linked);
  if (linked) std::filesystem::copy_file(testutil::BinPath(kProduct), product);
  for (const fault& f : faults) {
    SCOPED_TRACE(f.name);
    std::filesystem::path frontend = install.Write(
        "quarlo-golang-frontend",
        "#!/bin/sh\nreal=" + testutil::BinPath("quarlo-golang-frontend") +
            "\ncase \"$1\" in load) ;; *) exec \"$real\" \"$@\" ;; esac\n" + f.load + "\n");
    std::filesystem::permissions(frontend, std::filesystem::perms::owner_all);
    work_.Write("Veltrix.json", "the report of an earlier run");
    testutil::ProcessResult r =
        testutil::RunProcess({product.string(), "analyze", project.path().string()}, options());
    EXPECT_EQ(r.exitCode, 4) << r.out << r.err;
    EXPECT_THAT(r.err, HasSubstr("Failed to load packages"));
    EXPECT_THAT(r.err, HasSubstr(f.explanation));
    EXPECT_THAT(r.err, Not(HasSubstr("terminate")));
    EXPECT_EQ(testutil::ReadFile(report()), "the report of an earlier run");
    EXPECT_FALSE(std::filesystem::exists(
        cache::ResultsDir((home_.path() / "cache" / "quarlo-golang").string())));
  }
}

// The go command reports a name that is not valid UTF-8 with its bytes
// replaced, so the file cannot be loaded; it is reported under its own name.
TEST_F(AnalyzeRun, FileWhoseNameIsNotUtf8IsReportedAndFailsTheRun) {
  testutil::TempDir project;
  project.Write("go.mod", "module example.com/p\n\ngo 1.22\n");
  project.Write("p.go", kSameOperands);
  project.Write("odd\xff.go", "package p\n");
  const std::string odd = project.path().string() + "/odd";

  testutil::ProcessResult r = analyzePath(project.path().string(), {}, kProduct);

  EXPECT_EQ(r.exitCode, 5) << r.out << r.err;
  EXPECT_THAT(r.out, HasSubstr("Analyzing: " + odd + "\\xff.go\n"));
  EXPECT_THAT(r.err, HasSubstr("Failed to read file: " + odd + "\\xff.go:\n"));
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("\xff")));
  // JSON cannot hold the byte; it stands as U+FFFD, as in every JSON the Go tools write.
  EXPECT_EQ(fileRecords(testutil::ReadFile(report()), "V081", odd + "\\ufffd.go"), 2);
}

// Below such a directory the go command could not name one file right:
// the run is refused with the reason, not reported as a run over nothing.
TEST_F(AnalyzeRun, ProjectDirectoryWhoseNameIsNotUtf8IsRefused) {
  testutil::TempDir tree;
  tree.Write("m\xfe/go.mod", "module example.com/m\n\ngo 1.22\n");
  tree.Write("m\xfe/m.go", "package m\n");
  const std::string project = tree.path().string() + "/m\xfe";

  testutil::ProcessResult r = analyzePath(project, {}, kProduct);

  EXPECT_EQ(r.exitCode, 4) << r.out << r.err;
  EXPECT_THAT(r.err, HasSubstr("Failed to load packages"));
  EXPECT_THAT(r.err, HasSubstr("/m\\xfe\" is not valid UTF-8, so the go command cannot name "
                               "the files below it; rename the directory to analyze it"));
  EXPECT_THAT(r.out, Not(HasSubstr("0 file(s)")));
  EXPECT_FALSE(std::filesystem::exists(report()));
}

// logText is everything the run wrote to the log files of the state directory.
std::string logText(const std::filesystem::path& stateHome) {
  std::string text;
  std::filesystem::path logs = stateHome / "Veltrix LLC" / "quarlo-golang" / "logs";
  if (!std::filesystem::is_directory(logs)) return text;
  for (const auto& entry : std::filesystem::directory_iterator(logs)) {
    text += testutil::ReadFile(entry.path());
  }
  return text;
}

// A file name is shown with its control characters escaped wherever a person
// reads it, and kept exactly in the report, which is for programs.
TEST_F(AnalyzeRun, ControlCharactersOfFileNamesReachNeitherTerminalNorLog) {
  testutil::TempDir project;
  project.Write("go.mod", "module example.com/p\n\ngo 1.22\n");
  project.Write("a\x1b[31mred.go", kSameOperands);

  testutil::ProcessResult r =
      analyzePath(project.path().string(), {"--keep-intermediate-files"}, kProduct);

  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out,
              HasSubstr("1/1 Analyzing: " + project.path().string() + "/a\\x1b[31mred.go\n"));
  EXPECT_THAT(r.out + r.err, Not(HasSubstr("\x1b")));
  std::string log = logText(home_.path() / "state");
  EXPECT_THAT(log, HasSubstr("a\\x1b[31mred.go"));
  EXPECT_THAT(log, Not(HasSubstr("\x1b")));
  EXPECT_THAT(testutil::ReadFile(report()), HasSubstr("/a\\u001b[31mred.go\""));
}

}  // namespace
}  // namespace quarlo
