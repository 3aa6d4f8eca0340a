/*
 * Runs one rule over a fixture Go module and compares its warnings with the module's `// want`
 * annotations. loadRun loads the module through the front-end binary, expecting exactly one part,
 * and builds one job per file. For each job, CheckFixture parses the file's annotations and
 * analyses the file with only the rule under test, then hands both pooled lists to MatchWarnings.
 * diagnosticsOf shares the loading and running but returns the raw diagnostics, optionally
 * filtered by file suffix or stripped of type information, and reports failures through gtest.
 * Loaded modules are kept in a static list so they live until the process ends.
 */
#include "tests/ruletest/ruletest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "analyzer/analysis/source_file.h"
#include "analyzer/core/jobs.h"
#include "analyzer/core/load_modules.h"
#include "analyzer/core/worker.h"
#include "gomodel/frontendRunner/runner.h"
#include "tests/ruletest/match.h"
#include "tests/testutil/process.h"

namespace quarlo::ruletest {
namespace {

namespace fs = std::filesystem;
using analysis::Diagnostic;

// Names files relative to the fixture in the same way MatchWarnings does, so annotation files and
// warning files compare equal.
std::string relativeTo(const std::string& path, const std::string& dir) {
  std::string prefix = dir.ends_with("/") ? dir : dir + "/";
  return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
}

std::shared_ptr<gomodel::packages::LoadedModule> loadFixture(const std::string& dir,
                                                             std::vector<std::string>& problems) {
  gomodel::frontendRunner::CancelToken cancel;
  // Read as the analyzer reads a module.
  gomodel::frontendRunner::PartsResult result = gomodel::frontendRunner::LoadModuleParts(
      testutil::BinPath("quarlo-golang-frontend"), dir, 0, cancel, [](std::string_view) {}, nullptr,
      nullptr, core::ModelReadOptions());
  // An error, or any part count other than one, is reported once and ends the load; "no error"
  // marks the case where only the count was wrong.
  if (result.Err != nullptr || result.Parts.size() != 1) {
    problems.push_back(dir + ": the fixture did not load as one part: " +
                       (result.Err != nullptr ? result.Err->Error() : std::string("no error")));
    return nullptr;
  }
  std::shared_ptr<gomodel::packages::LoadedModule> module(std::move(result.Parts[0]));
  // As in a real run, a loaded module lives until the process ends: the
  // once-per-process program and package visits are keyed by address,
  // which a freed module could hand on to the next one.
  static std::vector<std::shared_ptr<gomodel::packages::LoadedModule>> kept;
  // kept is never cleared, so every fixture loaded in a test process stays in memory.
  kept.push_back(module);
  return module;
}

}  // namespace

namespace {

// fixtureRun is the module of a fixture, loaded, and its jobs.
struct fixtureRun {
  std::string dir;  // absolute
  std::shared_ptr<gomodel::packages::LoadedModule> module;
  core::JobList list;
};

fixtureRun loadRun(const std::string& fixtureDir, std::vector<std::string>& problems) {
  fixtureRun run;
  // The absolute, normalised directory is the prefix stripped from file paths when files are named
  // relative to the fixture.
  run.dir = fs::absolute(fixtureDir).lexically_normal().string();
  run.module = loadFixture(run.dir, problems);
  // On a failed load the job list stays default-constructed, so callers that go on find no jobs.
  if (run.module == nullptr) return run;
  core::modulePackages packages{run.dir, run.module->Pkgs, &run.module->FSet, run.module};
  run.list = core::buildJobs({packages}, config::Config{}, nullptr);
  return run;
}

// The lambda captures prototype by reference, so prototype must outlive every use of the returned
// source. Each call builds a fresh list holding one new rule from NewRule.
core::RuleSource onlyThisRule(const analysis::Rule& prototype) {
  return [&prototype] {
    std::vector<std::unique_ptr<analysis::Rule>> rules;
    rules.push_back(prototype.NewRule());
    return rules;
  };
}

}  // namespace

std::vector<std::string> CheckFixture(const analysis::Rule& prototype,
                                      const std::string& fixtureDir) {
  std::vector<std::string> problems;
  fixtureRun run = loadRun(fixtureDir, problems);
  // problems already holds the load failure.
  if (run.module == nullptr) return problems;
  // With no jobs there would be no expectations and no warnings, and the fixture would pass
  // without checking anything.
  if (run.list.jobs.empty()) return {run.dir + ": the fixture has no file to analyse"};

  core::RuleSource rules = onlyThisRule(prototype);
  std::vector<Expectation> expected;
  std::vector<Diagnostic> found;
  for (const core::fileJob& job : run.list.jobs) {
    analysis::SourceFile source = analysis::ReadSourceFile(job.filename);
    // Annotation files are named relative to run.dir, the same way MatchWarnings names warning
    // files.
    Annotations annotations = ParseWantAnnotations(source.bytes, relativeTo(job.filename, run.dir));
    problems.insert(problems.end(), annotations.malformed.begin(), annotations.malformed.end());
    expected.insert(expected.end(), annotations.expected.begin(), annotations.expected.end());
    // Each file is analysed alone; expectations and warnings from all files are pooled before
    // matching.
    analysis::FileResult result = core::analyzeFile(job, rules);
    found.insert(found.end(), result.diagnostics.begin(), result.diagnostics.end());
  }
  std::vector<std::string> mismatches = MatchWarnings(expected, found, run.dir);
  problems.insert(problems.end(), mismatches.begin(), mismatches.end());
  return problems;
}

namespace {

std::vector<Diagnostic> diagnosticsOf(const analysis::Rule& prototype,
                                      const std::string& fixtureDir, const std::string& fileSuffix,
                                      bool withTypes) {
  std::vector<std::string> problems;
  fixtureRun run = loadRun(fixtureDir, problems);
  // Load problems become non-fatal failures; the run goes on with an empty job list and returns no
  // diagnostics.
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
  core::RuleSource rules = onlyThisRule(prototype);
  std::vector<Diagnostic> found;
  // job is taken by value, so clearing its info below leaves run.list untouched.
  for (core::fileJob job : run.list.jobs) {
    // An empty suffix matches every file name.
    if (!job.filename.ends_with(fileSuffix)) continue;
    if (!withTypes) job.info = nullptr;
    analysis::FileResult result = core::analyzeFile(job, rules);
    // Unlike CheckFixture, this path treats an analysis error as a test failure.
    if (result.error != nullptr) ADD_FAILURE() << job.filename << ": " << result.error->Error();
    found.insert(found.end(), result.diagnostics.begin(), result.diagnostics.end());
  }
  return found;
}

}  // namespace

std::vector<Diagnostic> FixtureDiagnostics(const analysis::Rule& prototype,
                                           const std::string& fixtureDir,
                                           const std::string& fileSuffix) {
  return diagnosticsOf(prototype, fixtureDir, fileSuffix, true);
}

std::vector<Diagnostic> FixtureDiagnosticsWithoutTypes(const analysis::Rule& prototype,
                                                       const std::string& fixtureDir) {
  return diagnosticsOf(prototype, fixtureDir, "", false);
}

std::vector<std::string> FixtureCases(const std::string& testdataDir) {
  std::vector<std::string> cases;
  std::error_code ec;
  // The error_code overload makes a missing testdataDir yield no cases instead of throwing.
  for (const fs::directory_entry& entry : fs::directory_iterator(testdataDir, ec)) {
    // A subdirectory counts only when a go.mod sits directly inside it.
    if (entry.is_directory() && fs::exists(entry.path() / "go.mod")) {
      cases.push_back(entry.path().string());
    }
  }
  // The full paths share the testdataDir prefix, so sorting them orders the cases by directory
  // name.
  std::sort(cases.begin(), cases.end());
  return cases;
}

void ExpectFixtureMatches(const analysis::Rule& prototype, const std::string& fixtureDir) {
  for (const std::string& problem : CheckFixture(prototype, fixtureDir)) {
    // Each problem becomes its own non-fatal failure, prefixed with the fixture directory.
    ADD_FAILURE() << fixtureDir << ": " << problem;
  }
}

}  // namespace quarlo::ruletest
