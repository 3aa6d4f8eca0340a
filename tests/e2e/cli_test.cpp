// The executable's command line: exit codes, messages and help pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "tests/testutil/process.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using testutil::BinPath;
using testutil::ProcessResult;
using testutil::RunProcess;
using testutil::TempDir;

// Prefix the binary prints before the log file's path; tests cut exactly this many characters to
// recover the path, so its wording, including the trailing space, must match the output byte for
// byte.
constexpr const char* kLogLine = "The log file is saved at the following path: ";

// Each test gets a fresh TempDir holding empty "project" and "home" directories, and the binary
// runs with that directory as its working directory, so relative arguments such as "project",
// "file.go" or "@args.rsp" resolve inside it.
class CliTest : public ::testing::Test {
 protected:
  CliTest() {
    project_ = (dir_.path() / "project").string();
    std::filesystem::create_directories(project_);
    std::filesystem::create_directories(dir_.path() / "home");
    // The working directory is the temp root rather than project_, so a default report such as
    // Veltrix.json is written next to "project", not inside it.
    options_.workingDir = dir_.path().string();
    // The settings layer creates a user-level file on first use; keep it, and
    // the state directory, inside the test's own directory.
    options_.env = {{"HOME", (dir_.path() / "home").string()},
                    {"XDG_CONFIG_HOME", (dir_.path() / "home/.config").string()},
                    {"XDG_STATE_HOME", (dir_.path() / "state").string()}};
  }

  // args is taken by value so the binary path can be prepended as the first argument without
  // changing the caller's vector; every test runs the same binary with the shared options_.
  ProcessResult run(std::vector<std::string> args) const {
    args.insert(args.begin(), BinPath("quarlo-golang"));
    return RunProcess(args, options_);
  }

  // Declared first so it is built before project_ and options_, which the constructor derives from
  // dir_.path().
  TempDir dir_;
  std::string project_;
  testutil::ProcessOptions options_;
};

// Each case compares the whole of stderr, not a substring, so any change to a message's wording
// must be mirrored here; exit code 2 and an empty stdout are required in every case.
TEST_F(CliTest, BadCommandLinesExitWithTwoAndNameTheProblem) {
  dir_.Write("file.go", "package main\n");
  // A directory named like a response file, so "@rsp-dir" points at something that exists but
  // cannot be read as a file.
  std::filesystem::create_directory(dir_.path() / "rsp-dir");
  struct badCase {
    std::vector<std::string> args;
    std::string message;
  };
  const badCase cases[] = {
      {{"analyze"},
       "Path to the Go project is not specified. Provide it as a positional argument."},
      {{"analyze", "project", "project"},
       "There was only one positional argument, but 2 were specified."},
      {{"analyze", "file.go"}, "The path to the Go project is incorrect."},
      {{"analyze", "project", "--bogus"}, "The following argument was not expected: --bogus"},
      {{"analyze", "project", "--threads"}, "The flag --threads needs a value."},
      {{"analyze", "project", "--threads", "-1"},
       "Invalid 'threads' flag. Flag value -1 is negative"},
      {{"analyze", "project", "-o", "missing/report.json"}, "The path does not exist: missing."},
      {{"analyze", "project", "-o", "CONOUT$"}, "The path is incorrect: CONOUT$."},
      {{"analyze", "project", "-o", ""}, "The path is empty."},
      {{"analyze", "project", "-o", "   "}, "The path is empty."},
      {{"analyze", "project", "-R", "V8001"},
       "Invalid 'rules' flag. The entry 'V8001' must have the form IDENTITY=STATE, for example "
       "V8001=off."},
      {{"analyze", "project", "-F", "V090=on"},
       "Invalid 'fails' flag. Fail 'V090' does not exist."},
      {{"analyze", "project", "-P", "hide=vendor"},
       "Invalid path entry 'hide=vendor'. It must have the form MODE=PATTERN with a non-empty "
       "pattern, where MODE is 'analyze' or 'skip-analysis'."},
      {{"frobnicate"},
       "Unknown command \"frobnicate\". Run \"quarlo-golang --help\" to see the commands."},
      {{"@rsp-dir"}, "failed to read response file \"rsp-dir\": read rsp-dir: is a directory"},
  };
  for (const auto& c : cases) {
    ProcessResult result = run(c.args);
    EXPECT_EQ(result.exitCode, 2) << c.args.back();
    EXPECT_EQ(result.err, "Parsing flags failed:\n" + c.message + "\n") << c.args.back();
    EXPECT_EQ(result.out, "") << c.args.back();
  }
}

// A leading zero must not switch the value to octal: "010" has to mean ten, whether given as a
// separate argument, in the = form, attached to -j, or inside a response file.
TEST_F(CliTest, ThreadCountsAreReadAsDecimalInEveryForm) {
  // The quoted empty string in the file expands to an empty value, which must be refused exactly
  // like the direct empty forms.
  dir_.Write("empty.rsp", "--threads ''\n");
  dir_.Write("octal.rsp", "-j '010'\n");
  // Shared tail of the refusal; the full message is the raw value in quotes followed by this text,
  // so a leading or trailing blank stays visible inside the quotes.
  const std::string notAnInt =
      "\" for the flag --threads: an integer no larger than 2147483647 "
      "is expected.";
  struct threadsCase {
    std::vector<std::string> flagArgs;
    std::string message;  // the refusal, or empty when the run goes ahead
  };
  const threadsCase cases[] = {
      {{"--threads", "010"}, ""},
      {{"--threads=010"}, ""},
      {{"-j010"}, ""},
      {{"@octal.rsp"}, ""},
      {{"--threads", ""}, "The flag --threads needs a value."},
      {{"--threads="}, "The flag --threads needs a value."},
      {{"-j", ""}, "The flag --threads needs a value."},
      {{"@empty.rsp"}, "The flag --threads needs a value."},
      {{"--threads", " 1"}, "Invalid value \" 1" + notAnInt},
      {{"-j", "1 "}, "Invalid value \"1 " + notAnInt},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"analyze", "project"};
    args.insert(args.end(), c.flagArgs.begin(), c.flagArgs.end());
    std::string shown;
    // Brackets make empty and blank arguments visible in the trace, for example {"-j", ""} shows
    // as "[-j][]".
    for (const auto& arg : c.flagArgs) shown += "[" + arg + "]";
    SCOPED_TRACE(shown);
    ProcessResult result = run(args);
    // An empty message means the run must go ahead; the project holds no go.mod, so the run can
    // finish quickly and only its thread count is checked.
    if (c.message.empty()) {
      EXPECT_EQ(result.exitCode, 0) << result.err;
      // Reading "010" as ten is proved by the count the run reports.
      EXPECT_THAT(result.out, HasSubstr(" using 10 thread(s)"));
    } else {
      EXPECT_EQ(result.exitCode, 2);
      EXPECT_EQ(result.err, "Parsing flags failed:\n" + c.message + "\n");
    }
  }
}

// No arguments, --help and -h must all print the root page on stdout with exit 0; it names the
// analyze command, but neither filter-suppressed nor the exit-code section.
TEST_F(CliTest, NoCommandPrintsTheRootHelp) {
  for (const auto& args : std::vector<std::vector<std::string>>{{}, {"--help"}, {"-h"}}) {
    ProcessResult result = run(args);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_THAT(result.out, StartsWith("Veltrix "));
    EXPECT_THAT(result.out, HasSubstr("\nCommand line analyzer for Go projects\n"));
    EXPECT_THAT(result.out, HasSubstr("analyze"));
    EXPECT_THAT(result.out, Not(HasSubstr("filter-suppressed")));
    EXPECT_THAT(result.out, Not(HasSubstr("exit codes")));
  }
}

TEST_F(CliTest, VersionIsTheBuildVersionAlone) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"--version"}, {"analyze", "-v"}}) {
    ProcessResult result = run(args);
    EXPECT_EQ(result.exitCode, 0);
    // regex_match must cover the whole output, so any second line or trailing text fails; analyze
    // -v must print the same single line.
    EXPECT_TRUE(std::regex_match(result.out, std::regex(R"([0-9]+\.[0-9]+\.[0-9]+\+[0-9a-z]+\n)")))
        << result.out;
  }
}

// optionRows returns the lines of a help page that belong to option entries.
std::vector<std::string> optionRows(const std::string& page) {
  // Collects the indented, non-empty lines after the exact line "Options:"; blank lines are
  // skipped without ending the section, and the first unindented line ends it. A page without that
  // heading yields no rows.
  std::vector<std::string> rows;
  std::istringstream lines(page);
  bool inOptions = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "Options:") {
      inOptions = true;
    } else if (inOptions && !line.empty() && line[0] != ' ') {
      break;
    } else if (inOptions && !line.empty()) {
      rows.push_back(line);
    }
  }
  return rows;
}

// textColumn returns where the help text of the row that starts with names begins.
size_t textColumn(const std::vector<std::string>& rows, const std::string& names) {
  for (const auto& row : rows) {
    // The trailing space keeps "-o,--output TEXT" from matching a longer name; the search then
    // skips the padding after the names, e.g. names of 16 characters start the search at index 18.
    // A row with nothing after its names gives npos.
    if (row.starts_with("  " + names + " ")) return row.find_first_not_of(' ', 2 + names.size());
  }
  return std::string::npos;
}

TEST_F(CliTest, AnalyzeHelpWrapsEveryFlagUnderOneColumn) {
  ProcessResult result = run({"analyze", "--help"});
  ASSERT_EQ(result.exitCode, 0);
  const std::string& page = result.out;
  EXPECT_THAT(page, StartsWith("Veltrix "));
  EXPECT_THAT(page, HasSubstr("\n\nThe \"quarlo-golang\" utility returns several exit codes in "
                              "`analyze` mode:\n'0' - the analysis completed successfully;\n"));
  EXPECT_THAT(page, EndsWith("\n'6' - some files could not be analyzed because the analysis "
                             "timed out;"));

  std::vector<std::string> rows = optionRows(page);
  // More than 30 rows guards against optionRows collecting only part of the section, for instance
  // if the heading text changed.
  ASSERT_GT(rows.size(), 30u) << page;
  const char* visible[] = {"-o,--output",
                           "-c,--analysis-config",
                           "-s,--suppress-files",
                           "-r,--source-tree-root",
                           "-w,--indicate-warnings",
                           "--ignore-analysis-failures",
                           "--security-related-issues",
                           "-j,--threads",
                           "--file-analysis-timeout",
                           "-R,--rules",
                           "-P,--analysis-paths",
                           "-S,--source-files"};
  // The column where the -o row's text begins is the reference that every other option row must
  // share.
  size_t column = textColumn(rows, "-o,--output TEXT");
  ASSERT_NE(column, std::string::npos) << page;
  for (const char* names : visible) {
    // Names are matched without their value word, so a flag passes whether it is shown with TEXT,
    // INT or nothing.
    bool found = std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
      return row.starts_with(std::string("  ") + names);
    });
    EXPECT_TRUE(found) << names;
  }
  // Hidden flags must not appear anywhere on the page, not even inside another flag's description.
  for (const char* hidden : {"--annotation-file", "--no-noise", "--keep-intermediate-files",
                             "--show-sec-id", "--auto-generated", "--silent-exit-code",
                             "--force-stdout-output", "--communication-format", "--fails"}) {
    EXPECT_THAT(page, Not(HasSubstr(hidden)));
  }
  for (const auto& row : rows) {
    // Every row's text starts at the common column: names before it, blanks
    // on continuation rows.
    ASSERT_GT(row.size(), column) << row;
    EXPECT_EQ(row[column - 1], ' ') << row;
    // For a row with names the first non-blank is at index 2, and for an all-blank continuation
    // prefix it is npos; either way it is not 0.
    EXPECT_NE(row.substr(0, column).find_first_not_of(' '), 0u) << row;
    // Only a single word longer than the room may pass the terminal's 80 columns.
    bool oneWord = row.find(' ', row.find_first_not_of(' ', column)) == std::string::npos;
    if (!oneWord) {
      EXPECT_LE(row.size(), 80u) << row;
    }
  }
  EXPECT_THAT(page, HasSubstr("(default: false)"));
  // Boolean flags show their default, but --threads must show none after its INT value word.
  EXPECT_THAT(page, Not(HasSubstr("--threads INT (default")));

  ProcessResult suppress = run({"suppress", "--help"});
  ASSERT_EQ(suppress.exitCode, 0);
  // The suppress page must align its text at the same column as the analyze page, measured on the
  // same -o row.
  EXPECT_EQ(textColumn(optionRows(suppress.out), "-o,--output TEXT"), column) << suppress.out;
  EXPECT_THAT(suppress.out, EndsWith("please send us the details using the feedback form."));
}

TEST_F(CliTest, SettingsErrorsAreListedUnderOneHeading) {
  // Two faults: an absolute pattern at project level, and a root that is no table.
  std::string settings = dir_.Write("project/quarlo-settings.toml",
                                    "version = 1\n[analyzers.all]\n"
                                    "analysis-paths = [\"analyze=/abs/x\"]\n"
                                    "source-tree-root = \"x\"\n")
                             .string();
  ProcessResult result = run({"analyze", "project", "--keep-intermediate-files"});
  EXPECT_EQ(result.exitCode, 2);
  const std::string heading = "Initializing analyzer options failed:\n";
  ASSERT_THAT(result.err, StartsWith(heading));
  std::string errors = result.err.substr(heading.size());
  size_t mentions = 0;
  // Each search restarts one character past the last hit, counting every mention of the settings
  // path; two or more shows that both faults were reported rather than only the first.
  for (size_t at = errors.find(settings); at != std::string::npos;
       at = errors.find(settings, at + 1)) {
    ++mentions;
  }
  EXPECT_GE(mentions, 2u) << errors;

  // The log-path line comes last, and the log holds the heading and every error.
  ASSERT_THAT(result.out, StartsWith(kLogLine));
  ASSERT_THAT(result.out, EndsWith("\n"));
  // Removing the prefix and the final newline leaves the path; the check below proves the log line
  // was a single line, so nothing else was printed on stdout.
  std::string logPath = result.out.substr(std::string(kLogLine).size());
  logPath.pop_back();
  EXPECT_EQ(logPath.find('\n'), std::string::npos);
  std::string log = testutil::ReadFile(logPath);
  EXPECT_THAT(log, HasSubstr("Initializing analyzer options failed:"));
  std::istringstream lines(errors);
  // Every non-empty error line from stderr must also appear in the log file.
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) {
      EXPECT_THAT(log, HasSubstr(line));
    }
  }
}

// A project's settings file comes with its sources, so its shape must never
// bring the analyzer down: a key of 40,000 parts is refused as a settings error.
TEST_F(CliTest, AProjectSettingsFileWithAHugeKeyIsASettingsError) {
  std::string longKey = "a";
  // One "a" plus 39,999 ".a" gives a dotted key of 40,000 parts.
  for (int i = 1; i < 40000; ++i) longKey += ".a";
  const std::string settingsPath = (dir_.path() / "project/quarlo-settings.toml").string();
  const std::string report = (dir_.path() / "report.json").string();
  struct hostileCase {
    std::string name;
    std::string text;
    // The line the parser must name: 1 for the bare key, 2 for the header that follows "version =
    // 1".
    int line;
  };
  const hostileCase cases[] = {
      {"dotted key", longKey + " = 1\n", 1},
      {"table header", "version = 1\n[" + longKey + "]\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("project/quarlo-settings.toml", c.text);
    ProcessResult result = run({"analyze", "project", "-o", report});
    // A crash would show as 128 plus the signal's number.
    EXPECT_EQ(result.exitCode, 2) << result.err;
    EXPECT_EQ(result.err,
              "Initializing analyzer options failed:\nunexpected error (config path: \"" +
                  settingsPath + "\"):\ncannot parse \"" + settingsPath + "\" at line " +
                  std::to_string(c.line) + ": the key has more than 128 parts\n");
    EXPECT_EQ(result.out, "");
    // A settings failure must stop the run before any report file is created.
    EXPECT_FALSE(std::filesystem::exists(report));
  }
}

TEST_F(CliTest, AReportOnStandardOutputSilencesEveryOtherLine) {
  // A project without go.mod: nothing to load, an empty report.
  ProcessResult result = run({"analyze", "project", "-o", "-", "--keep-intermediate-files"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // With "-o -" stdout holds only the report, with no trailing newline and no progress or log
  // line.
  EXPECT_EQ(result.out, "{\n  \"version\": 3,\n  \"warnings\": []\n}");

  // Without -o the report goes to Veltrix.json in the working directory, and the progress lines
  // are printed.
  ProcessResult shown = run({"analyze", "project", "--keep-intermediate-files"});
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_THAT(shown.out, HasSubstr("Analysis completed in "));
  EXPECT_THAT(shown.out, HasSubstr("The analysis report is saved at the following path: " +
                                   (dir_.path() / "Veltrix.json").string() + "\n"));
  // The log path is the very last line.
  size_t lastLine = shown.out.rfind('\n', shown.out.size() - 2);
  ASSERT_NE(lastLine, std::string::npos);
  EXPECT_THAT(shown.out.substr(lastLine + 1), StartsWith(kLogLine));
}

TEST_F(CliTest, ResponseFilesStandForTheirArguments) {
  // Quotes in a response file are removed, so 'project' and "--threads" become plain arguments and
  // the error matches a direct "--threads -1".
  dir_.Write("args.rsp", "analyze 'project' \"--threads\" -1\n");
  ProcessResult result = run({"@args.rsp"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err,
            "Parsing flags failed:\nInvalid 'threads' flag. Flag value -1 is negative\n");

  // The file names itself, so expansion must stop with exit 2 instead of recursing without end.
  dir_.Write("loop.rsp", "-w @loop.rsp");
  ProcessResult loop = run({"analyze", "project", "@loop.rsp"});
  EXPECT_EQ(loop.exitCode, 2);
  EXPECT_EQ(loop.err,
            "Parsing flags failed:\ninfinite recursion detected while expanding response file: "
            "\"loop.rsp\"\n");
}

TEST_F(CliTest, ReportCommandsCheckTheirReports) {
  dir_.Write("s.json", "{}");
  // s.json exists, so for filter-suppressed the missing input report is the only fault and both
  // commands must give the same message.
  const std::vector<std::string> commands[] = {
      {"suppress", "missing.json"}, {"filter-suppressed", "missing.json", "-s", "s.json"}};
  for (const std::vector<std::string>& args : commands) {
    ProcessResult result = run(args);
    EXPECT_EQ(result.exitCode, 2) << args[0];
    EXPECT_EQ(result.err, "Parsing flags failed:\nThe path does not exist: missing.json\n")
        << args[0];
  }
}

}  // namespace
}  // namespace quarlo
