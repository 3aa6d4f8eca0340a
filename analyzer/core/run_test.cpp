// The analysis run over fixture modules loaded through the real front end:
// jobs, time limits, progress, cancellation and the output step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <thread>

#include "analyzer/analysis/ssa_walker.h"
#include "analyzer/analysis/walker.h"
#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/core/jobs.h"
#include "analyzer/core/output.h"
#include "analyzer/core/paths.h"
#include "analyzer/core/run_analysis.h"
#include "analyzer/core/runner.h"
#include "analyzer/core/stdout_capture_test_util.h"
#include "gomodel/ssa/function.h"
#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::core {
namespace {

namespace ast = gomodel::ast;
using analysis::Diagnostic;
using analyzerErrors::ErrorKind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Resolves a fixture directory under testdata to an absolute path, assuming absolutePath succeeds.
std::string fixture(const std::string& name) {
  return *absolutePath(testutil::SourcePath("analyzer/core/testdata/" + name));
}

// loaded returns the modules of a fixture, loaded once per process.
const std::vector<modulePackages>& loaded(const std::string& name) {
  // A static map so each fixture goes through the front end only once per process. Entries are
  // never erased, and std::map keeps references stable on insertion, so returned references stay
  // valid until the process ends.
  static std::map<std::string, std::vector<modulePackages>> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  CancelToken cancel;
  config::Config config;
  LoadedModules result =
      loadModules({fixture(name)}, config,
                  frontendLoader(testutil::BinPath(FrontendExecutableName), cancel), cancel);
  // A load error fails the test, but the result is still cached, so later tests receive the same,
  // possibly empty, modules.
  EXPECT_EQ(result.error, nullptr) << result.error->Error();
  return cache[name] = std::move(result.modules);
}

// With no '/' in the path, rfind returns npos and npos + 1 wraps to 0, so the whole string comes
// back; "dir/a.go" gives "a.go".
std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// funcWarner warns at every function; at the function "slow" it first sleeps
// far beyond any time limit of these tests.
class funcWarner final : public analysis::IVisitFuncDeclRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9001"; }
  std::unique_ptr<analysis::Rule> NewRule() const override {
    return std::make_unique<funcWarner>();
  }
  void VisitFuncDecl(const ast::FuncDecl& decl, analysis::RuleContext& ctx) override {
    // Sixty seconds is far longer than the 300 ms limit of the time-out test, whose 20-second
    // bound on elapsed time shows that the run does not wait for this thread.
    if (decl.Name->Name == "slow") std::this_thread::sleep_for(std::chrono::seconds(60));
    // One level-1 warning at each declaration, placed at the declaration's own position.
    ctx.AddWarning(analysis::NewWarningAtNode(*this, decl, "function", 1).Build());
  }
};

// bothWalks warns at every function in both walks: "syntax" at the
// declaration and "ssa" at the SSA function.
class bothWalks final : public analysis::IVisitFuncDeclRule,
                        public analysis::IVisitSsaFunctionRule {
 public:
  std::string_view GetGroup() const override { return "GA"; }
  std::string_view Name() const override { return "V9002"; }
  std::unique_ptr<analysis::Rule> NewRule() const override { return std::make_unique<bothWalks>(); }
  void VisitFuncDecl(const ast::FuncDecl& decl, analysis::RuleContext& ctx) override {
    ctx.AddWarning(analysis::NewWarningAtNode(*this, decl, "syntax", 1).Build());
  }
  // Placed at the SSA function rather than the declaration, yet the expected output shows it on
  // the same line as the "syntax" warning.
  void VisitSsaFunction(const gomodel::ssa::Function& fn, analysis::SsaRuleContext& ctx) override {
    ctx.AddWarning(analysis::NewWarningAtValue(*this, fn, "ssa", 1).Build());
  }
};

// Returns a factory rather than a list. The rules are unique_ptrs and cannot be copied, so every
// call builds a new vector.
RuleSource funcWarnerRules() {
  return [] {
    std::vector<std::unique_ptr<analysis::Rule>> rules;
    rules.push_back(std::make_unique<funcWarner>());
    return rules;
  };
}

// A single thread keeps job and progress order predictable. Tests that want a real time limit set
// AnalysisTimeout themselves.
config::Config oneThread() {
  config::Config config;
  config.AnalysisThreads = 1;
  config.AnalysisTimeout = std::chrono::nanoseconds(0);
  return config;
}

std::vector<std::string> fileNames(const std::vector<fileJob>& jobs) {
  std::vector<std::string> names;
  for (const fileJob& job : jobs) names.push_back(baseName(job.filename));
  return names;
}

// The pattern ".*" matches every path. As AnalysisPaths it removes every job; as
// AnalysisPathsFromSourceFiles it does the same without raising an error.
config::AnalysisPath skipAll() { return {"skip-analysis", std::make_shared<RE2>(".*")}; }

// a_test.go reaches the jobs only through the test variant. The variant's copies of a.go, b.go and
// slow.go add no second job, so there are four files in all.
TEST(BuildJobs, TestVariantContributesOnlyItsTestFiles) {
  JobList list = buildJobs(loaded("runFiles"), oneThread(), nullptr);
  std::vector<std::string> names = fileNames(list.jobs);
  std::sort(names.begin(), names.end());
  EXPECT_THAT(names, ElementsAre("a.go", "a_test.go", "b.go", "slow.go"));
  // The test binary's generated main package is not loaded at all.
  EXPECT_EQ(list.sourceFilesFound, 4u);
  // Every job has an absolute path, a syntax tree and type information.
  for (const fileJob& job : list.jobs) {
    EXPECT_TRUE(job.filename.starts_with("/")) << job.filename;
    EXPECT_NE(job.syntax, nullptr);
    EXPECT_NE(job.info, nullptr) << "no type information for " << job.filename;
  }
}

// ssaFns holds only the functions declared in that job's file: alpha for a.go and TestAlpha for
// a_test.go.
TEST(BuildJobs, EachJobCarriesItsPackagesSsaAndTheFunctionsOfItsFile) {
  JobList list = buildJobs(loaded("runFiles"), oneThread(), nullptr);
  for (const fileJob& job : list.jobs) {
    EXPECT_NE(job.ssaProg, nullptr) << job.filename;
    ASSERT_NE(job.ssaPkg, nullptr) << job.filename;
    std::vector<std::string> names;
    for (const gomodel::ssa::Function* fn : job.ssaFns) names.emplace_back(fn->Name());
    std::string base = baseName(job.filename);
    if (base == "a.go") {
      EXPECT_THAT(names, ElementsAre("alpha"));
    } else if (base == "a_test.go") {
      EXPECT_THAT(names, ElementsAre("TestAlpha"));
    }
  }
}

// Renaming the job's file makes reading it fail. The syntax walk and the SSA walk each report one
// V081, and their errors are merged into a composite PartialAnalysisError.
TEST(AnalyzeFile, UnreadableFileGivesAV081FromEachWalk) {
  JobList list = buildJobs(loaded("runFiles"), oneThread(), nullptr);
  ASSERT_FALSE(list.jobs.empty());
  fileJob job = list.jobs.front();
  job.filename += ".gone";
  analysis::FileResult result = analyzeFile(job, funcWarnerRules());
  ASSERT_EQ(result.diagnostics.size(), 2u);
  for (const Diagnostic& d : result.diagnostics) {
    EXPECT_EQ(d.Rule, "V081");
    EXPECT_EQ(d.Positions[0].File, job.filename);
  }
  ASSERT_NE(result.error, nullptr);
  EXPECT_TRUE(analyzerErrors::IsComposite(result.error));
  EXPECT_TRUE(analyzerErrors::ContainsKind(result.error, ErrorKind::PartialAnalysisError));
}

// unreadableModule is a module with a package whose tests make a test
// variant, and two of its files that the load cannot read: a link to nothing,
// and a file whose name the go command cannot report.
class UnreadableModule : public ::testing::Test {
 protected:
  // Writes a small module whose test file creates a test variant. It adds one file with a
  // non-UTF-8 byte in its name and a symlink to a file that does not exist, so two files cannot be
  // loaded.
  void SetUp() override {
    dir_.Write("go.mod", "module example.com/u\n\ngo 1.22\n");
    dir_.Write("u.go", "package u\n\nfunc u1() {}\n");
    dir_.Write("u_test.go", "package u\n\nfunc u2() {}\n");
    dir_.Write("odd\xff.go", "package u\n");
    std::filesystem::create_symlink("missing.go", dir_.path() / "gone.go");
    CancelToken cancel;
    LoadedModules result =
        loadModules({dir_.path().string()}, config::Config{},
                    frontendLoader(testutil::BinPath(FrontendExecutableName), cancel), cancel);
    ASSERT_EQ(result.error, nullptr) << result.error->Error();
    modules_ = std::move(result.modules);
    // The modules are kept until the process ends rather than being destroyed with the fixture.
    keepLoadedModulesAlive(modules_);
  }
  std::string path(const std::string& name) const { return (dir_.path() / name).string(); }

  testutil::TempDir dir_;
  std::vector<modulePackages> modules_;
};

// A file the load could not read still becomes a job, with no syntax tree and loadFailure set to
// the reason.
TEST_F(UnreadableModule, FilesThatCouldNotBeLoadedAreJobsWithoutATree) {
  JobList list = buildJobs(modules_, oneThread(), nullptr);
  std::map<std::string, std::string> failures;
  for (const fileJob& job : list.jobs) {
    if (job.syntax == nullptr) failures[job.filename] = job.loadFailure->Error();
  }
  // Each once, although the test variant lists the package's files again.
  EXPECT_THAT(failures, ElementsAre(std::pair(path("gone.go"), "open " + path("gone.go") +
                                                                   ": no such file or directory"),
                                    std::pair(path("odd\xff.go"),
                                              "the go command cannot report this file's name, "
                                              "which is not valid UTF-8")));
  // The two failures plus u.go and u_test.go make four jobs.
  EXPECT_EQ(list.jobs.size(), failures.size() + 2);  // u.go and u_test.go

  // skipAll leaves no jobs, but sourceFilesFound is unchanged, so files are counted before
  // exclusion is applied.
  config::Config skipping = oneThread();
  skipping.AnalysisPaths = {skipAll()};
  JobList skipped = buildJobs(modules_, skipping, nullptr);
  EXPECT_THAT(skipped.jobs, IsEmpty());
  EXPECT_EQ(skipped.sourceFilesFound, list.sourceFilesFound);
}

TEST_F(UnreadableModule, AFileThatCouldNotBeLoadedGivesAV081FromEachWalk) {
  JobList list = buildJobs(modules_, oneThread(), nullptr);
  auto gone = std::find_if(list.jobs.begin(), list.jobs.end(),
                           [&](const fileJob& job) { return job.filename == path("gone.go"); });
  ASSERT_NE(gone, list.jobs.end());
  analysis::FileResult result = analyzeFile(*gone, funcWarnerRules());
  ASSERT_EQ(result.diagnostics.size(), 2u);
  for (const Diagnostic& d : result.diagnostics) {
    EXPECT_EQ(d.Rule, "V081");
    EXPECT_EQ(d.Level, 0);
    ASSERT_EQ(d.Positions.size(), 1u);
    EXPECT_EQ(d.Positions[0].File, path("gone.go"));
    EXPECT_EQ(d.Positions[0].StartLine, 0u);
  }
  ASSERT_NE(result.error, nullptr);
  EXPECT_TRUE(analyzerErrors::ContainsKind(result.error, ErrorKind::PartialAnalysisError));
  EXPECT_THAT(result.error->Error(),
              HasSubstr("Failed to read file: " + path("gone.go") + ":\nopen " + path("gone.go")));
}

// Within a file the syntax walk's warnings come first; the files come by
// name, the test variant's a_test.go between the package's a.go and b.go.
TEST(RunAllAnalyses, SyntaxWarningsOfAFileComeBeforeItsSsaWarnings) {
  // slow.go is skipped so that the expected list covers only a.go, a_test.go and b.go.
  config::Config config = oneThread();
  config.AnalysisPaths = {{"skip-analysis", std::make_shared<RE2>(".*slow\\.go")}};
  RuleSource rules = [] {
    std::vector<std::unique_ptr<analysis::Rule>> list;
    list.push_back(std::make_unique<bothWalks>());
    return list;
  };
  AllAnalyses all;
  captureStdout([&] { all = runAllAnalyses(loaded("runFiles"), config, rules, CancelToken()); });
  EXPECT_EQ(all.error, nullptr);
  std::vector<std::string> seen;
  for (const Diagnostic& d : all.diagnostics) {
    seen.push_back(baseName(d.Positions[0].File) + ":" + std::to_string(d.Positions[0].StartLine) +
                   " " + d.Message);
  }
  // Files appear in name order, and within each file the "syntax" warning comes before the "ssa"
  // one.
  EXPECT_THAT(seen, ElementsAre("a.go:3 syntax", "a.go:3 ssa", "a_test.go:5 syntax",
                                "a_test.go:5 ssa", "b.go:3 syntax", "b.go:3 ssa"));
}

// "package fallthrough" does not parse, so its tree has no positions to
// name the file by.
TEST(BuildJobs, FileWhosePackageClauseDoesNotParseIsStillNamed) {
  // Both files become jobs, and neither gets V081, so the unparsable clause counts neither as a
  // read failure nor as a load failure.
  JobList list = buildJobs(loaded("badClause"), oneThread(), nullptr);
  std::vector<std::string> names = fileNames(list.jobs);
  std::sort(names.begin(), names.end());
  EXPECT_THAT(names, ElementsAre("bad.go", "good.go"));
  AllAnalyses all;
  captureStdout([&] {
    all = runAllAnalyses(loaded("badClause"), oneThread(), funcWarnerRules(), CancelToken());
  });
  EXPECT_EQ(all.error, nullptr) << all.error->Error();
  for (const Diagnostic& d : all.diagnostics) EXPECT_NE(d.Rule, "V081") << d.Positions[0].File;
}

TEST(BuildJobs, GeneratedFilesAreFoundButNotAnalysedUnlessAskedFor) {
  config::Config config = oneThread();
  JobList skipped = buildJobs(loaded("runGenerated"), config, nullptr);
  EXPECT_THAT(skipped.jobs, IsEmpty());
  EXPECT_EQ(skipped.sourceFilesFound, 1u);
  config.AutoGenerated = true;
  EXPECT_EQ(buildJobs(loaded("runGenerated"), config, nullptr).jobs.size(), 1u);
}

// Only the form "p [p.test]" counts as a test variant, where the bracket names the same package
// with ".test" appended. The plain package, the test binary, the external p_test package and a
// variant built for another package's test all give false.
TEST(IsTestPkg, RecognisesTheLoadersTestVariantNames) {
  struct Case {
    const char* id;
    bool want;
  };
  const Case cases[] = {
      {"example.com/p [example.com/p.test]", true},
      {"example.com/p", false},
      {"example.com/p.test", false},
      {"example.com/p_test [example.com/p.test]", false},
      {"example.com/p [example.com/q.test]", false},
  };
  for (const Case& c : cases) {
    gomodel::packages::Package pkg;
    pkg.ID = c.id;
    EXPECT_EQ(isTestPkg(pkg), c.want) << c.id;
  }
}

// Excluding everything by the generated-file rule is a NoFilesToAnalyzeError. Excluding everything
// through AnalysisPathsFromSourceFiles is accepted, with no error and no diagnostics.
TEST(RunAllAnalyses, EveryFileExcludedIsAnErrorUnlessTheSourceFileListDidIt) {
  AllAnalyses generated =
      runAllAnalyses(loaded("runGenerated"), oneThread(), funcWarnerRules(), CancelToken());
  ASSERT_TRUE(analyzerErrors::ContainsKind(generated.error, ErrorKind::NoFilesToAnalyzeError));
  EXPECT_THAT(generated.error->Error(),
              HasSubstr("All files have been excluded from the analysis."));

  config::Config config = oneThread();
  config.AnalysisPathsFromSourceFiles = {skipAll()};
  AllAnalyses listed = runAllAnalyses(loaded("runFiles"), config, funcWarnerRules(), CancelToken());
  EXPECT_EQ(listed.error, nullptr);
  EXPECT_THAT(listed.diagnostics, IsEmpty());
}

// With slow.go skipped there are three jobs. With one thread each progress line reads "i/3
// Analyzing: path", numbered from 1 in job order.
TEST(RunAllAnalyses, OneThreadNumbersProgressLinesInJobOrder) {
  config::Config config = oneThread();
  config.AnalysisPaths = {{"skip-analysis", std::make_shared<RE2>(".*slow\\.go")}};
  AllAnalyses all;
  std::string out = captureStdout(
      [&] { all = runAllAnalyses(loaded("runFiles"), config, funcWarnerRules(), CancelToken()); });
  EXPECT_EQ(all.error, nullptr);
  JobList list = buildJobs(loaded("runFiles"), config, nullptr);
  ASSERT_EQ(list.jobs.size(), 3u);
  std::string want = "Starting analysis of 3 file(s) using 1 thread(s)...\n";
  for (size_t i = 0; i < list.jobs.size(); ++i) {
    want += std::to_string(i + 1) + "/3 Analyzing: " + list.jobs[i].filename + "\n";
  }
  EXPECT_EQ(out, want);
  EXPECT_EQ(all.diagnostics.size(), 3u);  // alpha, beta, TestAlpha
  EXPECT_FALSE(all.interrupted);
}

TEST(RunAllAnalyses, FileOverTheTimeLimitGivesOneV083AndDoesNotHoldUpTheOthers) {
  config::Config config = oneThread();
  config.AnalysisThreads = 2;
  config.AnalysisTimeout = std::chrono::milliseconds(300);
  auto started = std::chrono::steady_clock::now();
  AllAnalyses all;
  captureStdout(
      [&] { all = runAllAnalyses(loaded("runFiles"), config, funcWarnerRules(), CancelToken()); });
  auto elapsed = std::chrono::steady_clock::now() - started;
  EXPECT_LT(elapsed, std::chrono::seconds(20)) << "the run waited for the abandoned analysis";

  std::vector<std::string> records;
  for (const Diagnostic& d : all.diagnostics) {
    records.push_back(d.Rule + " " + baseName(d.Positions[0].File) + ":" +
                      std::to_string(d.Positions[0].StartLine));
  }
  std::sort(records.begin(), records.end());
  EXPECT_THAT(records,
              ElementsAre("V083 slow.go:0", "V9001 a.go:3", "V9001 a_test.go:5", "V9001 b.go:3"));
  ASSERT_TRUE(analyzerErrors::ContainsKind(all.error, ErrorKind::TimeoutAnalysisError));
  EXPECT_THAT(all.error->Error(),
              HasSubstr("File cannot be processed. Analysis aborted by timeout. " +
                        fixture("runFiles") + "/slow.go"));
}

// When the token is already cancelled, the starting line with all four files is still printed, but
// no file starts. The result has no error and is marked interrupted.
TEST(RunAllAnalyses, CancelledRunStartsNoFile) {
  CancelToken cancel;
  cancel.Cancel();
  AllAnalyses all;
  std::string out = captureStdout(
      [&] { all = runAllAnalyses(loaded("runFiles"), oneThread(), funcWarnerRules(), cancel); });
  EXPECT_THAT(all.diagnostics, IsEmpty());
  EXPECT_EQ(all.error, nullptr);
  EXPECT_TRUE(all.interrupted);
  EXPECT_EQ(out, "Starting analysis of 4 file(s) using 1 thread(s)...\n");
}

// NoNoise removes only level-3 diagnostics and keeps the order of the rest: levels 0, 1, 3, 2, 3
// become 0, 1, 2. Without it all five pass.
TEST(OutputDiagnostics, NoNoiseDropsOnlyLevelThree) {
  std::vector<Diagnostic> batch;
  for (int level : {0, 1, 3, 2, 3}) {
    Diagnostic d;
    d.Rule = "V" + std::to_string(level);
    d.Level = level;
    batch.push_back(d);
  }
  // OutputDiagnostics takes the lock it uses along with the vector it appends to; both calls use
  // the same lock and vector.
  std::mutex lock;
  config::Config config;
  std::vector<Diagnostic> all;
  OutputDiagnostics(lock, batch, all, config);
  EXPECT_EQ(all.size(), 5u);
  config.NoNoise = true;
  all.clear();
  OutputDiagnostics(lock, batch, all, config);
  std::vector<int> levels;
  for (const Diagnostic& d : all) levels.push_back(d.Level);
  EXPECT_THAT(levels, ElementsAre(0, 1, 2));
}

// The token from NewRunCancellation is cancelled by the first SIGINT once processInterruptSignal
// has installed the handler. The second raise checks that a later SIGINT does not end the process,
// which would kill the test binary.
TEST(ProcessInterruptSignal, FirstInterruptCancelsTheRunAndNoneEndsTheProcess) {
  std::shared_ptr<CancelToken> token = NewRunCancellation();
  processInterruptSignal();
  processInterruptSignal();  // installing twice changes nothing
  ASSERT_FALSE(token->IsCancelled());
  raise(SIGINT);
  // Waits up to ten seconds for the cancellation rather than checking it only once.
  EXPECT_TRUE(token->WaitFor(std::chrono::seconds(10)));
  raise(SIGINT);  // a later interrupt leaves the process running as well
  EXPECT_TRUE(token->IsCancelled());
}

}  // namespace
}  // namespace quarlo::core
