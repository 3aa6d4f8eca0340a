/*
 * Runs one rule over Go fixture modules and checks its warnings against "// want" annotations in
 * the fixture sources. CheckFixture loads a module through the Go front end, builds its file jobs,
 * reads each file's annotations and analyses each file with a fresh copy of the rule, then pairs
 * warnings with expectations one to one. Malformed annotations, unmatched warnings and unmatched
 * expectations all come back as text lines with paths relative to the fixture directory. The
 * FixtureDiagnostics functions skip the matching and return the raw diagnostics, reporting
 * failures through gtest instead.
 */
#include "analyzer/rules/ruletest/ruletest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "analyzer/analysis/source_file.h"
#include "analyzer/core/jobs.h"
#include "analyzer/core/worker.h"
#include "gomodel/frontendRunner/runner.h"
#include "tests/testutil/process.h"

namespace quarlo::rules::ruletest {
namespace {

namespace fs = std::filesystem;
using analysis::Diagnostic;

// The trailing space is part of the marker, so "// wanted V8001" and a bare "// want" at the end
// of a line do not match.
constexpr std::string_view kWantMarker = "// want ";

// A code is exactly five characters, a capital V and four decimal digits: "V8001" passes, "v8001"
// and "V801" fail.
bool isCode(std::string_view text) {
  return text.size() == 5 && text[0] == 'V' &&
         std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isdigit(c) != 0; });
}

// parseToken reads "V8001" or "V8011:2".
std::optional<Expectation> parseToken(std::string_view token) {
  Expectation want;
  // Without a colon, substr up to npos takes the whole token as the code; with one, the level must
  // be a single digit 0 to 3, so "V8011:2" gives level 2 while "V8011:7" and "V8011:" are
  // rejected.
  size_t colon = token.find(':');
  std::string_view code = token.substr(0, colon);
  if (!isCode(code)) return std::nullopt;
  want.code = std::string(code);
  if (colon != std::string_view::npos) {
    std::string_view level = token.substr(colon + 1);
    if (level.size() != 1 || level[0] < '0' || level[0] > '3') return std::nullopt;
    want.level = level[0] - '0';
  }
  return want;
}

// Spaces, commas and tabs all separate tokens and runs of them count as one, so "V8001
// V8002,V8002" yields three tokens and no empty ones.
std::vector<std::string_view> splitTokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == ',' || text[at] == '\t')) ++at;
    size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '\t') ++end;
    if (end > at) tokens.push_back(text.substr(at, end - at));
    at = end;
  }
  return tokens;
}

// Only text after the last marker on the line is read, trimmed of trailing carriage returns and
// spaces so CRLF files parse alike. Each bad token is reported on its own while the good tokens of
// the same line are still kept.
void parseLine(std::string_view line, int number, const std::string& file, Annotations& out) {
  size_t marker = line.rfind(kWantMarker);
  if (marker == std::string_view::npos) return;
  std::string_view rest = line.substr(marker + kWantMarker.size());
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) rest.remove_suffix(1);
  std::string where = file + ":" + std::to_string(number) + ": ";
  std::vector<std::string_view> tokens = splitTokens(rest);
  if (tokens.empty()) out.malformed.push_back(where + "a want annotation names no rule");
  for (std::string_view token : tokens) {
    std::optional<Expectation> want = parseToken(token);
    if (!want) {
      out.malformed.push_back(where + "malformed want annotation '" + std::string(token) + "'");
      continue;
    }
    want->file = file;
    want->line = number;
    out.expected.push_back(std::move(*want));
  }
}

// The prefix check adds a slash, so "/a/bc/x.go" is not taken as lying under "/a/b"; a path
// outside dir comes back whole.
std::string relativeTo(const std::string& path, const std::string& dir) {
  std::string prefix = dir.ends_with("/") ? dir : dir + "/";
  return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
}

std::string describe(const Expectation& want) {
  return want.code + (want.level ? ":" + std::to_string(*want.level) : "");
}

// matchWarnings pairs each warning with one expectation of its line and code
// (and level, when the annotation names one) and reports what is left over.
std::vector<std::string> matchWarnings(std::vector<Expectation> expected,
                                       const std::vector<Diagnostic>& found,
                                       const std::string& dir) {
  std::vector<std::string> problems;
  for (const Diagnostic& d : found) {
    std::string file = d.Positions.empty() ? "" : relativeTo(d.Positions[0].File, dir);
    int line = d.Positions.empty() ? 0 : static_cast<int>(d.Positions[0].StartLine);
    auto match = std::find_if(expected.begin(), expected.end(), [&](const Expectation& want) {
      return want.file == file && want.line == line && want.code == d.Rule &&
             (!want.level || *want.level == d.Level);
    });
    if (match != expected.end()) {
      // Erasing stops one expectation from matching a second warning and leaves only the unmatched
      // ones for the missing-warning pass.
      expected.erase(match);
      continue;
    }
    problems.push_back(file + ":" + std::to_string(line) + ": unexpected warning " + d.Rule +
                       " (level " + std::to_string(d.Level) + "): " + d.Message);
  }
  for (const Expectation& want : expected) {
    problems.push_back(want.file + ":" + std::to_string(want.line) + ": missing warning " +
                       describe(want));
  }
  return problems;
}

std::shared_ptr<gomodel::packages::LoadedModule> loadFixture(const std::string& dir,
                                                             std::vector<std::string>& problems) {
  gomodel::frontendRunner::CancelToken cancel;
  gomodel::frontendRunner::LoadResult result = gomodel::frontendRunner::LoadModule(
      testutil::BinPath("quarlo-golang-frontend"), dir, cancel, [](std::string_view) {});
  if (result.Err != nullptr) {
    problems.push_back(dir + ": the fixture did not load: " + result.Err->Error());
    return nullptr;
  }
  return std::shared_ptr<gomodel::packages::LoadedModule>(std::move(result.Module));
}

}  // namespace

// Lines are numbered from 1 and split on '\n' only; looping while start <= size still reads a last
// line without a newline.
Annotations ParseWantAnnotations(std::string_view source, const std::string& file) {
  Annotations out;
  int number = 1;
  size_t start = 0;
  while (start <= source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    parseLine(source.substr(start, end - start), number++, file, out);
    start = end + 1;
  }
  return out;
}

namespace {

// fixtureRun is the module of a fixture, loaded, and its jobs.
struct fixtureRun {
  std::string dir;  // absolute
  std::shared_ptr<gomodel::packages::LoadedModule> module;
  core::JobList list;
};

fixtureRun loadRun(const std::string& fixtureDir, std::vector<std::string>& problems) {
  fixtureRun run;
  // The absolute, normalised directory is the form that relativeTo strips from job filenames and
  // diagnostic positions; on a load failure the run keeps no module and an empty job list.
  run.dir = fs::absolute(fixtureDir).lexically_normal().string();
  run.module = loadFixture(run.dir, problems);
  if (run.module == nullptr) return run;
  core::modulePackages packages{run.dir, run.module->Pkgs, &run.module->FSet, run.module};
  run.list = core::buildJobs({packages}, config::Config{}, nullptr);
  return run;
}

core::RuleSource onlyThisRule(const analysis::Rule& prototype) {
  // Every call of the source makes a new rule through NewRule; prototype is captured by reference,
  // so it must outlive the source.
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
  if (run.module == nullptr) return problems;
  // A fixture with no jobs yields this single problem and no annotation checks.
  if (run.list.jobs.empty()) return {run.dir + ": the fixture has no file to analyse"};

  core::RuleSource rules = onlyThisRule(prototype);
  std::vector<Expectation> expected;
  std::vector<Diagnostic> found;
  for (const core::fileJob& job : run.list.jobs) {
    analysis::SourceFile source = analysis::ReadSourceFile(job.filename);
    // Annotations are keyed by the path relative to the fixture so they compare with the relative
    // paths matchWarnings derives from diagnostic positions.
    Annotations annotations = ParseWantAnnotations(source.bytes, relativeTo(job.filename, run.dir));
    problems.insert(problems.end(), annotations.malformed.begin(), annotations.malformed.end());
    expected.insert(expected.end(), annotations.expected.begin(), annotations.expected.end());
    analysis::FileResult result = core::analyzeFile(job, rules);
    found.insert(found.end(), result.diagnostics.begin(), result.diagnostics.end());
  }
  // Matching runs once after every file is analysed, so expectations and warnings are pooled
  // across all files of the fixture.
  std::vector<std::string> mismatches = matchWarnings(std::move(expected), found, run.dir);
  problems.insert(problems.end(), mismatches.begin(), mismatches.end());
  return problems;
}

namespace {

std::vector<Diagnostic> diagnosticsOf(const analysis::Rule& prototype,
                                      const std::string& fixtureDir, const std::string& fileSuffix,
                                      bool withTypes) {
  std::vector<std::string> problems;
  fixtureRun run = loadRun(fixtureDir, problems);
  // Load problems become test failures here and the run goes on with an empty job list.
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
  core::RuleSource rules = onlyThisRule(prototype);
  std::vector<Diagnostic> found;
  // The job is taken by copy so clearing info for a run without types leaves run.list as built; an
  // empty suffix matches every file.
  for (core::fileJob job : run.list.jobs) {
    if (!job.filename.ends_with(fileSuffix)) continue;
    if (!withTypes) job.info = nullptr;
    analysis::FileResult result = core::analyzeFile(job, rules);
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
  // A missing directory sets ec and yields an empty list instead of throwing; only immediate
  // subdirectories with a go.mod count, sorted so case order is stable.
  for (const fs::directory_entry& entry : fs::directory_iterator(testdataDir, ec)) {
    if (entry.is_directory() && fs::exists(entry.path() / "go.mod")) {
      cases.push_back(entry.path().string());
    }
  }
  std::sort(cases.begin(), cases.end());
  return cases;
}

void ExpectFixtureMatches(const analysis::Rule& prototype, const std::string& fixtureDir) {
  for (const std::string& problem : CheckFixture(prototype, fixtureDir)) {
    ADD_FAILURE() << fixtureDir << ": " << problem;
  }
}

}  // namespace quarlo::rules::ruletest
