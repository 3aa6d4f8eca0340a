/*
 * Tests FilterOrMarkDiags and filterJsonWarnings against suppress files written into a temporary
 * directory. Each parameterized case writes files whose entries are the keys of chosen
 * diagnostics, given by index, then runs filtering and then marking over the same list of paths.
 * Each result is compared as texts that join a message with the base names recorded in
 * SuppressedBy. Separate tests cover a diagnostic without positions, JSON warnings, a failing file
 * read twice, and an empty list.
 */
#include "analyzer/suppression/apply.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "analyzer/suppression/suppression_file.h"
#include "analyzer/suppression/warning_keys.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::suppression {
namespace {

using ::testing::IsEmpty;

// Every diagnostic built here has rule V8001 and exactly one position, so it always has a key;
// indexes 0 and 2 differ only in the directory of their file, and the cases show that one entry
// for index 0 also removes index 2.
analysis::Diagnostic diag(std::string file, std::string message, uint32_t hash) {
  analysis::Diagnostic d;
  d.Rule = "V8001";
  d.Message = std::move(message);
  analysis::Position p;
  p.File = std::move(file);
  p.CurLineHash = hash;
  d.Positions = {p};
  return d;
}

// The diagnostics every case starts from: a and its twin a2 share a key.
std::vector<analysis::Diagnostic> diagnostics() {
  return {diag("/p/a.go", "a", 1), diag("/p/b.go", "b", 2), diag("/q/a.go", "a", 1),
          diag("/p/c.go", "c", 3)};
}

// The key is dereferenced without a check, so this is only called on diagnostics built by diag.
SuppressedWarning keyOf(const analysis::Diagnostic& d) { return *diagnosticKey(d); }

class Apply : public ::testing::Test {
 protected:
  // file writes a suppress file listing entries and returns its path.
  std::string file(const std::string& name, const std::vector<SuppressedWarning>& entries) {
    SuppressionFile f;
    f.warnings = entries;
    // The file is encoded with encodeSuppressionFile, so its entries are exactly the keys given,
    // repeats included.
    return dir_.Write(name, encodeSuppressionFile(f)).string();
  }
  // texts lists the messages and markings of ds, such as "a" or "a[1 2]".
  static std::vector<std::string> texts(const std::vector<analysis::Diagnostic>& ds) {
    std::vector<std::string> out;
    for (const analysis::Diagnostic& d : ds) {
      std::string text = d.Message;
      for (const std::string& path : d.SuppressedBy) {
        // Only the base name is appended, so "b s.json t.json" shows which files marked the
        // diagnostic and in what order.
        text += " " + std::filesystem::path(path).filename().string();
      }
      out.push_back(text);
    }
    return out;
  }

  testutil::TempDir dir_;
};

struct ApplyCase {
  std::string name;
  // files are the suppress files by name with the diagnostics they list, by index.
  std::vector<std::pair<std::string, std::vector<size_t>>> files;
  // order gives the files as applied, by name; a name without a file is missing.
  std::vector<std::string> order;
  // The messages expected after filtering, in order.
  std::vector<std::string> wantFiltered;
  // The texts expected after marking, one per diagnostic, since marking removes nothing.
  std::vector<std::string> wantMarked;
};

class ApplyCases : public Apply, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ApplyCases, FilterAndMark) {
  const ApplyCase& c = GetParam();
  for (const auto& [name, listed] : c.files) {
    std::vector<SuppressedWarning> entries;
    // Listing an index twice writes the same entry twice, which is what RepeatedEntryMarksTwice
    // relies on.
    for (size_t i : listed) entries.push_back(keyOf(diagnostics()[i]));
    file(name, entries);
  }
  std::vector<std::string> paths;
  for (const std::string& name : c.order) paths.push_back((dir_.path() / name).string());

  // Each run starts from a fresh copy of the diagnostics, so marking never sees what filtering
  // removed.
  std::vector<analysis::Diagnostic> filtered = diagnostics();
  FilterOrMarkDiags(filtered, paths, /*markingInsteadFiltering=*/false);
  EXPECT_EQ(texts(filtered), c.wantFiltered);

  std::vector<analysis::Diagnostic> marked = diagnostics();
  FilterOrMarkDiags(marked, paths, /*markingInsteadFiltering=*/true);
  EXPECT_EQ(texts(marked), c.wantMarked);
}

// In SameFileTwiceRemovesOnce, s.json lists b and c and is applied twice: filtering leaves "a",
// "a" with no error from the second pass, while marking appends s.json twice to each. In
// UnreadableFileIsPassedOver, missing.json is skipped without failing the call, and s.json still
// removes or marks b.
INSTANTIATE_TEST_SUITE_P(
    Files, ApplyCases,
    ::testing::Values(ApplyCase{"NoFiles", {}, {}, {"a", "b", "a", "c"}, {"a", "b", "a", "c"}},
                      ApplyCase{"OneEntryMatchesBothTwins",
                                {{"s.json", {0}}},
                                {"s.json"},
                                {"b", "c"},
                                {"a s.json", "b", "a s.json", "c"}},
                      ApplyCase{"SameFileTwiceRemovesOnce",
                                {{"s.json", {1, 3}}},
                                {"s.json", "s.json"},
                                {"a", "a"},
                                {"a", "b s.json s.json", "a", "c s.json s.json"}},
                      ApplyCase{"TwoFilesListingOneWarningMarkItWithBoth",
                                {{"s.json", {1}}, {"t.json", {1, 3}}},
                                {"s.json", "t.json"},
                                {"a", "a"},
                                {"a", "b s.json t.json", "a", "c t.json"}},
                      ApplyCase{"RepeatedEntryMarksTwice",
                                {{"s.json", {3, 3}}},
                                {"s.json"},
                                {"a", "b", "a"},
                                {"a", "b", "a", "c s.json s.json"}},
                      ApplyCase{"UnreadableFileIsPassedOver",
                                {{"s.json", {1}}},
                                {"missing.json", "s.json"},
                                {"a", "a", "c"},
                                {"a", "b s.json", "a", "c"}}),
    [](const auto& info) { return info.param.name; });

// The key is taken before Positions is cleared, so the entry would match the diagnostic if
// positions were not required; the diagnostic is kept.
TEST_F(Apply, DiagnosticWithoutPositionsIsNeverSuppressed) {
  std::string path = file("s.json", {keyOf(diag("/p/a.go", "a", 1))});
  std::vector<analysis::Diagnostic> ds = {diag("/p/a.go", "a", 1)};
  ds[0].Positions.clear();
  FilterOrMarkDiags(ds, {path}, false);
  EXPECT_EQ(ds.size(), 1u);
}

report::JsonWarning jsonOf(const analysis::Diagnostic& d) {
  // Converts one diagnostic through the report and takes its only warning, so the JSON warnings
  // carry the same keys as the diagnostics.
  return (*report::ToJSONReport({d}, "").warnings)[0];
}

TEST_F(Apply, FilterJsonWarningsKeepsTheOrderOfTheOthers) {
  std::string s = file("s.json", {keyOf(diagnostics()[1])});
  std::string t = file("t.json", {keyOf(diagnostics()[1]), keyOf(diagnostics()[0])});
  std::vector<report::JsonWarning> warnings;
  for (const analysis::Diagnostic& d : diagnostics()) warnings.push_back(jsonOf(d));
  // s is applied twice and t once: s removes b, and t's entry for a also removes its twin, leaving
  // only "c".
  ASSERT_EQ(filterJsonWarnings(warnings, {s, t, s}), nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].message, "c");
}

TEST_F(Apply, FilterJsonWarningsReturnsTheFailureAndLeavesTheWarnings) {
  std::string s = file("s.json", {keyOf(diagnostics()[1])});
  std::string bad = dir_.Write("bad.json", "{").string();
  std::vector<report::JsonWarning> warnings = {jsonOf(diagnostics()[1])};
  for (int attempt = 0; attempt < 2; ++attempt) {  // the second comes from the cache
    analyzerErrors::SuppressionError err = filterJsonWarnings(warnings, {s, bad});
    ASSERT_NE(err, nullptr);
    // The error names the file that failed, not s.json, which was read before it.
    EXPECT_EQ(err->Message(), "An error occurred when reading \"" + bad + "\" suppress file");
    // Although s.json lists this warning and comes first, nothing is removed when a later file
    // fails.
    EXPECT_EQ(warnings.size(), 1u);
  }
}

TEST_F(Apply, EmptyListStaysEmpty) {
  std::vector<analysis::Diagnostic> none;
  // A file with no entries, applied to no diagnostics.
  FilterOrMarkDiags(none, {file("s.json", {})}, false);
  EXPECT_THAT(none, IsEmpty());
}

}  // namespace
}  // namespace quarlo::suppression
