/*
 * Runs OutputDiagnostics over the same four diagnostics for each combination of the IDE mode and
 * the no-noise setting, with a suppression file that lists two of them. Results are read back both
 * from the collection and from the parsed notifications. One list of messages and one list of mark
 * counts therefore describe every mode.
 */
#include "analyzer/core/output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analyzer/suppression/suppression_file.h"
#include "analyzer/suppression/warning_keys.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::core {
namespace {

// Every diagnostic gets the same rule and file and differs only in message and level.
analysis::Diagnostic diag(std::string message, int level) {
  analysis::Diagnostic d;
  d.Rule = "V8001";
  d.Message = std::move(message);
  d.Level = level;
  analysis::Position p;
  p.File = "/p/a.go";
  d.Positions = {p};
  return d;
}

struct OutputCase {
  std::string name;
  bool ide;
  bool noNoise;
  std::vector<std::string> wantMessages;
  std::vector<size_t> wantMarked;  // how many suppress files mark each
};

// notifications keeps the messages sent to the IDE.
class notifications final : public communication::MessageWriter {
 public:
  void WriteMessage(std::string message) override { lines.push_back(std::move(message)); }
  std::vector<std::string> lines;
};

class Output : public ::testing::TestWithParam<OutputCase> {};

TEST_P(Output, SuppressionThenNoise) {
  const OutputCase& c = GetParam();
  testutil::TempDir dir;
  suppression::SuppressionFile file;
  // One listed diagnostic has level 1 and one has level 3, so suppression and the no-noise filter
  // each get a case of their own and a case that overlaps.
  file.warnings = {*suppression::diagnosticKey(diag("listed", 1)),
                   *suppression::diagnosticKey(diag("listed noisy", 3))};
  config::Config config;
  config.SuppressFiles = {dir.Write("s.json", suppression::encodeSuppressionFile(file)).string()};
  config.WriteToStdout = c.ide;
  config.NoNoise = c.noNoise;
  std::mutex runLock;
  std::vector<analysis::Diagnostic> all;
  notifications stream;
  OutputDiagnostics(runLock,
                    {diag("listed", 1), diag("kept", 2), diag("listed noisy", 3), diag("noisy", 3)},
                    all, config, &stream);
  std::vector<std::string> messages;
  std::vector<size_t> marked;
  for (const analysis::Diagnostic& d : all) {
    messages.push_back(d.Message);
    marked.push_back(d.SuppressedBy.size());
  }
  // The IDE gets the warnings as they pass, and the report collects nothing.
  for (const std::string& line : stream.lines) {
    nlohmann::json message = nlohmann::json::parse(line);
    EXPECT_EQ(message["method"], "analysis/warning");
    messages.push_back(message["params"]["message"]);
    // A notification without suppressedBy counts as marked by no file.
    marked.push_back(message["params"].value("suppressedBy", nlohmann::json::array()).size());
  }
  // Whichever output the mode does not use must stay empty.
  EXPECT_EQ(c.ide ? all.size() : stream.lines.size(), 0u);
  EXPECT_EQ(messages, c.wantMessages);
  EXPECT_EQ(marked, c.wantMarked);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Output,
    ::testing::Values(OutputCase{"Filtering", false, false, {"kept", "noisy"}, {0, 0}},
                      OutputCase{"FilteringWithoutNoise", false, true, {"kept"}, {0}},
                      OutputCase{"MarkingInTheIdeMode",
                                 true,
                                 false,
                                 {"listed", "kept", "listed noisy", "noisy"},
                                 {1, 0, 1, 0}},
                      OutputCase{"MarkingWithoutNoise", true, true, {"listed", "kept"}, {1, 0}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quarlo::core
