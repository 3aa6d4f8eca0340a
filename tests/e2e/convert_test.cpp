// The convert command of the built executable, on the report of the example
// project: the three forms, the standard streams, and reports or outputs
// that are not what they should be.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using Json = nlohmann::json;

// Each test gets its own working directory, holding a copy of the example project, and its own
// home directory, so reports, outputs and anything the tool keeps under home never carry over from
// one test to another.
class ConvertCommand : public ::testing::Test {
 protected:
  // The copy goes to work_/inventory and the working directory is work_, so relative arguments
  // such as "inventory", "report.json" or "out/r.sarif" resolve inside it.
  ConvertCommand() {
    fs::copy(testutil::SourcePath("examples/inventory"), work_.path() / "inventory",
             fs::copy_options::recursive);
    options_.workingDir = work_.path().string();
    options_.env = testutil::IsolatedHome(home_.path().string());
  }

  // argv[0] is the built executable. The fixture's options are copied on each call, so the
  // standard input given here never sticks to later runs; the empty default feeds no input.
  testutil::ProcessResult run(std::vector<std::string> args, std::string stdinText = "") const {
    args.insert(args.begin(), testutil::BinPath("quarlo-golang"));
    testutil::ProcessOptions options = options_;
    options.stdinText = std::move(stdinText);
    return testutil::RunProcess(args, options);
  }

  // analyze writes the example project's report to report() and returns it parsed.
  Json analyze() const {
    testutil::ProcessResult r = run({"analyze", "inventory", "-j", "1", "-o", report().string()});
    // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions that
    // return void, and this one returns Json.
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    return Json::parse(testutil::ReadFile(report()));
  }

  // An absolute path; tests pass it either this way or as "report.json", relative to the working
  // directory.
  fs::path report() const { return work_.path() / "report.json"; }

  testutil::TempDir work_;
  testutil::TempDir home_;
  testutil::ProcessOptions options_;
};

TEST_F(ConvertCommand, TextListsEveryWarningSortedWithRelativePaths) {
  Json analyzed = analyze();
  size_t warnings = analyzed["warnings"].size();
  ASSERT_GT(warnings, 10u);
  testutil::ProcessResult r = run({"convert", "report.json", "--format", "text"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Further positions stand indented below their warning.
  std::vector<std::string> lines;
  // A warning's first position is on its warning line, so the indented lines count only its other
  // positions. For example, 12 warnings holding 15 positions in all give 3 indented lines.
  size_t further = 0;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("    ")) {
      EXPECT_TRUE(std::regex_match(line, std::regex(R"(    inventory/[^:]+:\d+(:\d+)?)"))) << line;
      ++further;
    } else {
      lines.push_back(line);
    }
  }
  size_t positions = 0;
  for (const Json& w : analyzed["warnings"]) positions += w["positions"].size();
  EXPECT_EQ(further, positions - warnings);
  // One line per warning, plus the closing summary line, which is lines.back().
  ASSERT_EQ(lines.size(), warnings + 1);
  // Line and column are kept as ints. Tuple order sorts by path, then line, then column, so
  // "x.go:9" comes before "x.go:10", which a string comparison would reverse.
  std::vector<std::tuple<std::string, int, int>> places;
  for (size_t i = 0; i < warnings; ++i) {
    EXPECT_THAT(lines[i], StartsWith("inventory/")) << lines[i];
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i], m, std::regex(R"(([^:]+):(\d+):(\d+): V\d{4} .+)")))
        << lines[i];
    places.emplace_back(m[1], std::stoi(m[2]), std::stoi(m[3]));
  }
  EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));
  EXPECT_THAT(lines.back(), StartsWith(std::to_string(warnings) + " warnings (level 1: "));
  // The report's first warning is one of the lines.
  const Json& first = analyzed["warnings"][0];
  std::string file = first["positions"][0]["file"];
  // The report holds the file as a path under the working directory; making it relative to work_
  // gives the "inventory/..." form that the text lines use.
  std::string line = fs::path(file).lexically_relative(work_.path()).string() + ":" +
                     std::to_string(int(first["positions"][0]["line"])) + ":" +
                     std::to_string(int(first["positions"][0]["column"])) + ": " +
                     std::string(first["code"]) + " " + std::string(first["message"]);
  EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(ConvertCommand, SarifAndHtmlFilesHoldEveryWarning) {
  Json analyzed = analyze();
  size_t warnings = analyzed["warnings"].size();
  // This first attempt writes into out/ before that directory exists.
  testutil::ProcessResult s =
      run({"convert", report().string(), "--format", "sarif", "-o", "out/r.sarif"});
  // The output directory must exist: nothing is created on the way.
  EXPECT_EQ(s.exitCode, 3) << s.err;
  EXPECT_THAT(s.err, HasSubstr("An error occurred when saving the converted report"));
  fs::create_directory(work_.path() / "out");
  // The same command once out/ exists. With -o the converted report goes to the file, and standard
  // output stays empty.
  s = run({"convert", report().string(), "--format", "sarif", "-o", "out/r.sarif"});
  ASSERT_EQ(s.exitCode, 0) << s.err;
  EXPECT_EQ(s.out, "");
  Json log = Json::parse(testutil::ReadFile(work_.path() / "out/r.sarif"));
  const Json& results = log["runs"][0]["results"];
  // One SARIF result per report warning, each with partial fingerprints and an artifact URI
  // relative to the working directory.
  ASSERT_EQ(results.size(), warnings);
  std::set<std::string> uris;
  for (const Json& result : results) {
    EXPECT_TRUE(result.contains("partialFingerprints")) << result.dump();
    uris.insert(result["locations"][0]["physicalLocation"]["artifactLocation"]["uri"]);
  }
  EXPECT_TRUE(uris.contains("inventory/stock.go"));
  EXPECT_EQ(log["runs"][0]["tool"]["driver"]["rules"].size(), 44u);

  testutil::ProcessResult h =
      run({"convert", report().string(), "--format", "html", "-o", "out/r.html"});
  ASSERT_EQ(h.exitCode, 0) << h.err;
  std::string page = testutil::ReadFile(work_.path() / "out/r.html");
  EXPECT_THAT(page, HasSubstr("id=\"count-total\">" + std::to_string(warnings) + "<"));
  size_t shown = 0;
  // Counts the warning blocks; searching again from at + 1 moves past the match just found, so no
  // block is counted twice.
  for (size_t at = page.find("<div class=\"warning\""); at != std::string::npos;
       at = page.find("<div class=\"warning\"", at + 1)) {
    ++shown;
  }
  EXPECT_EQ(shown, warnings);
  EXPECT_THAT(page, HasSubstr("<h2>inventory/stock.go</h2>"));
  EXPECT_THAT(page, HasSubstr("<span class=\"line marked\">"));
}

TEST_F(ConvertCommand, ReadsStandardInputAndWritesStandardOutput) {
  analyze();
  // Three routes must give the same text: the report piped in through "-", a named report written
  // to "-" (standard output), and analyze's own output, sent to standard output with -o - and
  // piped straight in.
  testutil::ProcessResult piped =
      run({"convert", "-", "--format", "text"}, testutil::ReadFile(report()));
  testutil::ProcessResult named = run({"convert", "report.json", "--format", "text", "-o", "-"});
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.out, named.out);
  testutil::ProcessResult analyzed = run({"analyze", "inventory", "-o", "-"});
  EXPECT_EQ(run({"convert", "-", "--format", "text"}, analyzed.out).out, named.out);
}

TEST_F(ConvertCommand, ReportsThatAreNotReportsFailWithTwoAndLeaveTheOutputAlone) {
  // Every failing conversion targets old.txt. Its unchanged contents after each case show that the
  // output is left alone when reading the report fails.
  work_.Write("old.txt", "previous contents");
  work_.Write("v2.json", R"({"version":2,"warnings":[]})");
  work_.Write("broken.json", "{\"version\":3,\"warnings\":[");
  work_.Write("nomsg.json",
              R"({"version":3,"warnings":[{"code":"V8001","level":1,"positions":[]}]})");
  fs::create_directory(work_.path() / "dir.json");
  struct Case {
    std::string report;
    std::string message;
  };
  // Messages name the report by its absolute path, although it is given relative to the working
  // directory.
  const std::string at = work_.path().string() + "/";
  // The cases are an older report version, JSON cut off mid-array, a warning lacking its message,
  // and a directory where a file should be.
  const Case cases[] = {
      {"v2.json",
       "\"" + at + "v2.json\": the report has version 2, only version 3 can be converted"},
      {"broken.json", "\"" + at + "broken.json\": malformed JSON"},
      {"nomsg.json", "\"warnings[0]\" has no \"message\" key, so it is not a report"},
      {"dir.json", "read " + at + "dir.json: is a directory"},
  };
  for (const Case& c : cases) {
    testutil::ProcessResult r = run({"convert", c.report, "--format", "html", "-o", "old.txt"});
    EXPECT_EQ(r.exitCode, 2) << c.report << r.err;
    EXPECT_THAT(r.err, HasSubstr("An error occurred when reading \"" + at + c.report + "\" report"))
        << c.report;
    EXPECT_THAT(r.err, HasSubstr(c.message)) << c.report;
    EXPECT_EQ(testutil::ReadFile(work_.path() / "old.txt"), "previous contents") << c.report;
  }
  // A report from standard input that is not JSON also exits with 2 and writes nothing to standard
  // output.
  testutil::ProcessResult fromStdin = run({"convert", "-", "--format", "text"}, "not json");
  EXPECT_EQ(fromStdin.exitCode, 2);
  EXPECT_THAT(fromStdin.err, HasSubstr("An error occurred when reading report from stdin"));
  EXPECT_EQ(fromStdin.out, "");
}

TEST_F(ConvertCommand, BadCommandLinesExitWithTwo) {
  work_.Write("r.json", R"({"version":3,"warnings":[]})");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Every flag error exits with 2 and starts standard error with the same heading. The
  // missing-file case checks only that the name appears. The last case gives the output as
  // "./r.json", which resolves to the report itself and is rejected.
  const Case cases[] = {
      {{"convert", "--format", "text"},
       "Report path is not specified. Provide it as a positional argument."},
      {{"convert", "r.json"},
       "Invalid 'format' flag. A format must be given: text, sarif or html."},
      {{"convert", "r.json", "--format", "xml"},
       "Invalid 'format' flag. \"xml\" is not a format; expected text, sarif or html."},
      {{"convert", "r.json", "r.json", "--format", "text"},
       "Only one report can be converted at a time, 2 were given."},
      {{"convert", "missing.json", "--format", "text"}, "missing.json"},
      {{"convert", "r.json", "--format", "html", "-o", "./r.json"},
       "Invalid 'output' flag. The output \"" + work_.path().string() +
           "/r.json\" is the report being converted."},
  };
  for (const Case& c : cases) {
    testutil::ProcessResult r = run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.message << r.err;
    EXPECT_THAT(r.err, StartsWith("Parsing flags failed:\n")) << c.message;
    EXPECT_THAT(r.err, HasSubstr(c.message));
  }
  // After all cases r.json still holds its original text, so no rejected run wrote over it.
  EXPECT_EQ(testutil::ReadFile(work_.path() / "r.json"), R"({"version":3,"warnings":[]})");
}

TEST_F(ConvertCommand, HelpDescribesTheCommandAndTheRootListsIt) {
  // The root help must list the command together with its one-line summary.
  testutil::ProcessResult root = run({"--help"});
  EXPECT_EQ(root.exitCode, 0);
  EXPECT_THAT(root.out, HasSubstr("convert"));
  EXPECT_THAT(root.out, HasSubstr("Converts an analyzer report to text lines"));
  // The command's own page must start with the product name and show its flags, the SARIF form and
  // the exit codes. The help command must print exactly the same page.
  testutil::ProcessResult page = run({"convert", "--help"});
  EXPECT_EQ(page.exitCode, 0);
  EXPECT_THAT(page.out, StartsWith("Veltrix "));
  EXPECT_THAT(page.out, HasSubstr("--format FORMAT"));
  EXPECT_THAT(page.out, HasSubstr("-o,--output FILE"));
  EXPECT_THAT(page.out, HasSubstr("sarif: a SARIF 2.1.0 log"));
  EXPECT_THAT(page.out, HasSubstr("utility returns several exit codes in `convert` mode:"));
  EXPECT_EQ(run({"help", "convert"}).out, page.out);
}

}  // namespace
}  // namespace quarlo
