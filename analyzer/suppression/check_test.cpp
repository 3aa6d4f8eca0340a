/*
 * Parameterized tests of CheckSuppressionFiles. Each case writes files into a fresh temporary
 * project directory and passes the chosen ones by full path, with that directory as the project.
 * It then expects either no error or a reading error that names one given file.
 */
#include "analyzer/suppression/check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/testutil/temp_dir.h"

namespace quarlo::suppression {
namespace {

using ::testing::HasSubstr;

// A text the reader accepts, unlike "{}" and "[]", which the cases below expect to fail.
constexpr const char* kValid = R"({"version": 2})";

struct CheckCase {
  std::string name;
  // files are written into the project directory by name; "" means none.
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<std::string> configured;  // by name in the project directory
  std::string wantFailing;              // the name the error gives, or ""
};

class Check : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Check, Files) {
  const CheckCase& c = GetParam();
  testutil::TempDir project;
  for (const auto& [name, text] : c.files) project.Write(name, text);
  std::vector<std::string> configured;
  for (const std::string& name : c.configured) {
    configured.push_back((project.path() / name).string());
  }
  analyzerErrors::SuppressionError err = CheckSuppressionFiles(configured, project.path().string());
  if (c.wantFailing.empty()) {
    // The streamed text is evaluated only when the expectation fails, that is when err is not
    // null.
    EXPECT_EQ(err, nullptr) << err->Error();
    return;
  }
  ASSERT_NE(err, nullptr);
  // Every failure here has this kind, whether the file is missing or holds text that cannot be
  // decoded.
  EXPECT_EQ(err->Kind(), analyzerErrors::ErrorKind::Suppression_ReadingOrDecodingFileError);
  EXPECT_EQ(err->Message(), "An error occurred when reading \"" +
                                (project.path() / c.wantFailing).string() + "\" suppress file");
}

// FirstFailureWins returns t.json even though u.json is broken as well.
// BrokenDefaultThenBrokenOther passes over the default and then fails on s.json.
// DefaultNameElsewhereIsNotTheDefault shows that the default's name under sub/ gets no exemption.
INSTANTIATE_TEST_SUITE_P(
    Projects, Check,
    ::testing::Values(
        CheckCase{"None", {}, {}, ""},
        CheckCase{"AllValid", {{"s.json", kValid}, {"t.json", kValid}}, {"s.json", "t.json"}, ""},
        CheckCase{"FirstFailureWins",
                  {{"s.json", kValid}, {"t.json", "[]"}, {"u.json", "x"}},
                  {"s.json", "t.json", "u.json"},
                  "t.json"},
        CheckCase{"MissingFile", {}, {"gone.json"}, "gone.json"},
        CheckCase{"BrokenProjectDefaultIsPassedOver",
                  {{"suppress_file.suppress.json", "not json"}, {"s.json", kValid}},
                  {"suppress_file.suppress.json", "s.json"},
                  ""},
        CheckCase{"BrokenDefaultThenBrokenOther",
                  {{"suppress_file.suppress.json", "not json"}, {"s.json", "{}"}},
                  {"suppress_file.suppress.json", "s.json"},
                  "s.json"},
        CheckCase{"DefaultNameElsewhereIsNotTheDefault",
                  {{"sub/suppress_file.suppress.json", "not json"}},
                  {"sub/suppress_file.suppress.json"},
                  "sub/suppress_file.suppress.json"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quarlo::suppression
