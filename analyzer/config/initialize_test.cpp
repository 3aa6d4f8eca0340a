/*
 * Drives Initialize end to end against settings files written into a temporary tree. The fixture
 * points XDG_CONFIG_HOME and HOME inside that tree, writes user, project or explicit files, calls
 * Initialize with a test catalog and reads the process-wide record through GetConfig. The tests
 * cover how levels merge, how relative paths resolve, how flags replace settings, how thread
 * counts and durations are read, and which errors each failure returns. They also check whether a
 * Config is still installed after each failure. ResetConfigForTesting runs before and after every
 * test, so no installed record carries over between them.
 */
#include "analyzer/config/initialize.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "analyzer/config/config_test_support.h"
#include "analyzer/config/selections.h"
#include "analyzer/config/system_resources.h"
#include "analyzer/config/user_template.h"
#include "analyzer/pathutil/glob.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::config {
namespace {

namespace fs = std::filesystem;
using analyzerErrors::ErrorKind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Members are initialised in declaration order, so root_ must stay declared first: the other
// initialisers build their paths from it.
class InitializeTest : public ::testing::Test {
 protected:
  InitializeTest()
      : project_((root_.path() / "proj").string()),
        xdg_((root_.path() / "xdg").string()),
        xdgEnv_("XDG_CONFIG_HOME", xdg_),
        homeEnv_("HOME", (root_.path() / "home").string()) {
    fs::create_directories(project_);
    // Starts each test with no installed Config, so GetConfig returning null means this test's
    // Initialize installed nothing.
    ResetConfigForTesting();
  }
  ~InitializeTest() override { ResetConfigForTesting(); }

  // The user-level settings path under the redirected XDG directory. The tests check for its
  // existence to tell whether the template was written.
  std::string userFile() const { return xdg_ + "/Veltrix LLC/Veltrix/quarlo-settings.toml"; }
  // Returns the full path of the written file, which tests pass on as an explicit ConfigPath.
  std::string write(const std::string& relative, const std::string& text) const {
    return root_.Write(relative, text).string();
  }
  void writeUser(const std::string& text) const {
    write("xdg/Veltrix LLC/Veltrix/quarlo-settings.toml", text);
  }
  void writeProject(const std::string& text) const { write("proj/quarlo-settings.toml", text); }

  // Flags with the project directory as the analysis target and a report file in the temporary
  // root. Tests then set only the fields they exercise.
  AnalysisCliFlags flags() const {
    AnalysisCliFlags f;
    f.AnalysisIO = {project_, (root_.path() / "Veltrix.json").string()};
    return f;
  }

  analyzerErrors::ConfigErrors init(const AnalysisCliFlags& f) {
    return Initialize(testing::Catalog(), f);
  }

  // initOk runs Initialize, expects success and returns the installed record.
  const Config& initOk(const AnalysisCliFlags& f) {
    auto errors = init(f);
    EXPECT_THAT(errors, IsEmpty()) << testing::Describe(errors);
    static const Config kEmpty;
    return GetConfig() != nullptr ? *GetConfig() : kEmpty;
  }

  testutil::TempDir root_;
  std::string project_;
  std::string xdg_;
  testing::ScopedEnv xdgEnv_;
  testing::ScopedEnv homeEnv_;
};

// Collects codes whose switch is off in the map's iteration order; the ElementsAre checks below
// compare in that order.
std::vector<std::string> disabledRules(const Config& config) {
  std::vector<std::string> codes;
  for (const auto& [code, on] : config.Rules) {
    if (!on) codes.push_back(code);
  }
  return codes;
}

// With no settings files at all, Initialize writes the template to the user path and reads it
// back. The defaults leave only V5901 of the 41 catalogued rules disabled and use a ten-minute
// timeout.
TEST_F(InitializeTest, NoSettingsFilesWritesAndReadsTheTemplate) {
  const Config& config = initOk(flags());
  EXPECT_TRUE(fs::exists(userFile()));
  EXPECT_THAT(disabledRules(config), ElementsAre("V5901"));
  EXPECT_EQ(config.Rules.size(), 41u);
  EXPECT_EQ(config.AnalysisThreads,
            DefaultAnalysisThreads(AvailableProcessors(), TotalPhysicalMemory()));
  EXPECT_EQ(config.AnalysisTimeout, std::chrono::minutes(10));
  EXPECT_EQ(config.ProjectRootDir, project_);
  EXPECT_EQ(config.AnalysisOutput, (root_.path() / "Veltrix.json").string());
  EXPECT_EQ(config.SourceTreeRoot, "");
  EXPECT_THAT(config.SuppressFiles, IsEmpty());
  EXPECT_THAT(config.AnalysisPaths, IsEmpty());
  EXPECT_FALSE(config.NoNoise || config.KeepIntermediateFiles || config.SecurityRelatedIssues);
}

// Checks that the project file's switch, and then an explicit file's switch, each keep the user
// file from being written. Finally, a malformed user file still lets Initialize succeed, which
// shows it is never parsed.
TEST_F(InitializeTest, IgnoreUserSettingsNeitherWritesNorReadsTheUserFile) {
  writeProject("ignore-user-settings = true\n");
  initOk(flags());
  EXPECT_FALSE(fs::exists(userFile()));

  fs::remove(fs::path(project_) / "quarlo-settings.toml");
  auto f = flags();
  f.ConfigPath = write("explicit/settings.toml", "ignore-user-settings = true\n");
  initOk(f);
  EXPECT_FALSE(fs::exists(userFile()));

  // A broken user file is not even looked at.
  writeUser("this is not toml");
  initOk(f);
}

// XDG_CONFIG_HOME names a regular file, so the user directory cannot be created. The run still
// succeeds with defaults and does not fall back to HOME/.config.
TEST_F(InitializeTest, AnUnwritableUserDirectoryLeavesTheUserLevelOut) {
  testing::ScopedEnv blocked("XDG_CONFIG_HOME", write("blocker", ""));
  const Config& config = initOk(flags());
  EXPECT_THAT(disabledRules(config), ElementsAre("V5901"));
  EXPECT_FALSE(fs::exists(root_.path() / "home/.config"));
}

// The explicit file's false beats the project file's true, so the user level is used and its
// template is written.
TEST_F(InitializeTest, TheExplicitFileDecidesIgnoreUserSettingsOverTheProjectFile) {
  writeProject("ignore-user-settings = true\n");
  auto f = flags();
  f.ConfigPath = write("settings.toml", "ignore-user-settings = false\n");
  initOk(f);
  EXPECT_TRUE(fs::exists(userFile()));
}

// Appends from user and project accumulate; a project override drops the user's entries. A plain
// array in the explicit file acts as an override, and OWASP=on re-enables V5901, leaving nothing
// disabled.
TEST_F(InitializeTest, RuleListsAppendAndOverrideAcrossLevels) {
  writeUser("[analyzers.golang]\nrules = { append = [\"V8001=off\"] }\n");
  writeProject("[analyzers.golang]\nrules = { append = [\"V8002=off\"] }\n");
  EXPECT_THAT(disabledRules(initOk(flags())), ElementsAre("V5901", "V8001", "V8002"));

  writeProject("[analyzers.golang]\nrules = { override = [\"V8002=off\"] }\n");
  EXPECT_THAT(disabledRules(initOk(flags())), ElementsAre("V5901", "V8002"));

  auto f = flags();
  f.ConfigPath = write("cli.toml", "[analyzers.golang]\nrules = [\"OWASP=on\"]\n");
  EXPECT_THAT(disabledRules(initOk(f)), IsEmpty());
}

// The all section sits below golang. Golang's thread count of 5 replaces all's 3, golang's append
// adds to all's list, and all's no-noise survives.
TEST_F(InitializeTest, AllSectionIsFoldedBelowGolang) {
  writeUser(
      "[analyzers.all]\nrules = [\"V8003=off\"]\nno-noise = true\nanalysis-threads = 3\n"
      "[analyzers.golang]\nrules = { append = [\"V8004=off\"] }\nanalysis-threads = 5\n");
  const Config& config = initOk(flags());
  EXPECT_THAT(disabledRules(config), ElementsAre("V5901", "V8003", "V8004"));
  EXPECT_TRUE(config.NoNoise);
  EXPECT_EQ(config.AnalysisThreads, 5);
}

// A non-empty rules flag discards every rule string from the settings. An engaged but empty vector
// counts as absent, so the settings apply again.
TEST_F(InitializeTest, RulesFlagDiscardsTheSettingsRuleStrings) {
  writeProject("[analyzers.golang]\nrules = { append = [\"V8001=off\"] }\n");
  auto f = flags();
  f.Rules = std::vector<std::string>{"GA=on"};
  EXPECT_THAT(disabledRules(initOk(f)), ElementsAre("V5901"));
  f.Rules = std::vector<std::string>{};  // an empty list keeps the settings
  EXPECT_THAT(disabledRules(initOk(f)), ElementsAre("V5901", "V8001"));
}

// The flag failure still leaves a Config installed. Resetting the optional hands rule selection
// back to the settings, where an override disabling everything fails the same way.
TEST_F(InitializeTest, DisablingEveryRuleFails) {
  auto f = flags();
  f.Rules = std::vector<std::string>{"ALL=off"};
  testing::ExpectErrors(init(f),
                        {{ErrorKind::AllRulesDisabled, "All rules have been disabled.", {}}});
  EXPECT_NE(GetConfig(), nullptr);

  writeProject("[analyzers.golang]\nrules = { override = [\"ALL=off\"] }\n");
  f.Rules.reset();
  testing::ExpectErrors(init(f),
                        {{ErrorKind::AllRulesDisabled, "All rules have been disabled.", {}}});
}

// Relative entries resolve against the project directory, or against working-directory when it is
// set. Surrounding spaces are trimmed and ".." is cleaned away.
TEST_F(InitializeTest, SuppressFilesResolveAgainstTheFileOrItsWorkingDirectory) {
  writeProject("[analyzers.golang]\nsuppress-files = { append = [\"s.json\"] }\n");
  EXPECT_THAT(initOk(flags()).SuppressFiles, ElementsAre(project_ + "/s.json"));

  writeProject(
      "working-directory = \"cfg\"\n[analyzers.golang]\n"
      "suppress-files = { append = [\" s.json \", \"../up.json\"] }\n"
      "annotation-files = { override = [\"a.json\"] }\n");
  const Config& config = initOk(flags());
  EXPECT_THAT(config.SuppressFiles, ElementsAre(project_ + "/cfg/s.json", project_ + "/up.json"));
  EXPECT_THAT(config.AnnotationFiles, ElementsAre(project_ + "/cfg/a.json"));
}

// A relative ConfigPath is resolved against the current directory at the time Initialize runs. The
// directory is restored before the assertions, so a failure here does not change later tests.
TEST_F(InitializeTest, ExplicitFileNamedRelativelyResolvesAgainstItsDirectory) {
  write("conf/cli.toml",
        "[analyzers.golang]\nsuppress-files = [\"s.json\"]\nanalysis-paths = "
        "[\"skip-analysis=gen\"]\n");
  const fs::path previous = fs::current_path();
  // Changes the process-wide working directory; the previous one is saved above and restored right
  // after Initialize.
  fs::current_path(root_.path());
  auto f = flags();
  f.ConfigPath = "conf/cli.toml";
  const Config& config = initOk(f);
  fs::current_path(previous);
  const std::string conf = (root_.path() / "conf").string();
  EXPECT_THAT(config.SuppressFiles, ElementsAre(conf + "/s.json"));
  ASSERT_EQ(config.AnalysisPaths.size(), 1u);
  EXPECT_TRUE(RE2::PartialMatch(conf + "/gen/x.go", *config.AnalysisPaths[0].Pattern));
}

// An absolute working-directory replaces the explicit file's own directory as the base, and
// absolute entries are kept as written. The golang section's integer timeout of 5e9 ns ends up as
// the result.
TEST_F(InitializeTest, AbsoluteWorkingDirectoryIsTheBaseOfTheExplicitFile) {
  auto f = flags();
  f.ConfigPath = write("cli/cli.toml",
                       "working-directory = \"/base/dir\"\nfile-analysis-timeout = 1\n"
                       "[analyzers.golang]\nannotation-files = [\"a.json\", \"/abs/b.json\"]\n"
                       "file-analysis-timeout = 5000000000\n");
  const Config& config = initOk(f);
  EXPECT_THAT(config.AnnotationFiles, ElementsAre("/base/dir/a.json", "/abs/b.json"));
  EXPECT_EQ(config.AnalysisTimeout, std::chrono::seconds(5));  // an integer counts nanoseconds
}

// A suppress file placed in the project directory becomes the default list. Both the flag and a
// settings override replace it.
TEST_F(InitializeTest, ProjectSuppressFileIsTheDefaultAndTheFlagReplacesIt) {
  const std::string defaultFile = write("proj/suppress_file.suppress.json", "[]");
  EXPECT_THAT(initOk(flags()).SuppressFiles, ElementsAre(defaultFile));

  auto f = flags();
  f.SuppressFiles = std::vector<std::string>{"/elsewhere/x.json"};
  EXPECT_THAT(initOk(f).SuppressFiles, ElementsAre("/elsewhere/x.json"));

  writeProject("[analyzers.golang]\nsuppress-files = { override = [\"mine.json\"] }\n");
  EXPECT_THAT(initOk(flags()).SuppressFiles, ElementsAre(project_ + "/mine.json"));
}

// Steps through the levels in turn. The user path is used first; then the project's
// use-project-directory gives the project directory. An empty project path falls back to the
// user's "/a", a relative path in the all section resolves against the project directory, and the
// flag wins over all of them.
TEST_F(InitializeTest, SourceTreeRootAcrossLevels) {
  writeUser("[analyzers.golang]\nsource-tree-root = { path = \"/a\" }\n");
  EXPECT_EQ(initOk(flags()).SourceTreeRoot, "/a");

  writeProject("[analyzers.golang]\nsource-tree-root = { use-project-directory = true }\n");
  EXPECT_EQ(initOk(flags()).SourceTreeRoot, project_);

  writeProject("[analyzers.golang]\nsource-tree-root = { path = \"\" }\n");
  EXPECT_EQ(initOk(flags()).SourceTreeRoot, "/a");

  writeProject("[analyzers.all]\nsource-tree-root = { path = \"src\" }\n");
  EXPECT_EQ(initOk(flags()).SourceTreeRoot, project_ + "/src");

  auto f = flags();
  f.SourceTreeRoot = "/flag/root";
  EXPECT_EQ(initOk(f).SourceTreeRoot, "/flag/root");
}

// The list is stored reversed, so the last entry, gen, comes first. The later analyze rule for
// vendor/keep is therefore checked ahead of the earlier vendor skip.
TEST_F(InitializeTest, AnalysisPathsComeLastSpecifiedFirst) {
  writeProject(
      "[analyzers.golang]\nanalysis-paths = { append = [\"skip-analysis=*/vendor/*\", "
      "\"analyze=*/vendor/keep/*\", \"skip-analysis=gen\"] }\n");
  const Config& config = initOk(flags());
  ASSERT_EQ(config.AnalysisPaths.size(), 3u);
  EXPECT_EQ(config.AnalysisPaths[0].Pattern->pattern(),
            pathutil::GlobRegexpText(project_ + "/gen"));
  EXPECT_EQ(DecideFileAnalysis(project_ + "/vendor/keep/a.go", config.AnalysisPaths, {}),
            FileDecision::Analyze);
  EXPECT_EQ(DecideFileAnalysis(project_ + "/vendor/x/a.go", config.AnalysisPaths, {}),
            FileDecision::SkippedByAnalysisPaths);
  EXPECT_EQ(DecideFileAnalysis(project_ + "/gen/a.go", config.AnalysisPaths, {}),
            FileDecision::SkippedByAnalysisPaths);
}

// The paths flag replaces the settings list, and the source-files list is reversed just like the
// settings list. A file missing from the source-files list is reported as NotInSourceFiles rather
// than matched against the analysis paths.
TEST_F(InitializeTest, PathFlagsReplaceSettingsAndSourceFilesAreReversed) {
  writeProject("[analyzers.golang]\nanalysis-paths = { append = [\"skip-analysis=*\"] }\n");
  auto f = flags();
  f.AnalysisPaths = std::vector<PathMode>{{"analyze", "*"}};
  f.AnalysisPathsFromSourceFiles =
      std::vector<PathMode>{{"skip-analysis", "*"}, {"analyze", project_ + "/a.go"}};
  const Config& config = initOk(f);
  ASSERT_EQ(config.AnalysisPaths.size(), 1u);
  EXPECT_EQ(config.AnalysisPaths[0].Mode, "analyze");
  ASSERT_EQ(config.AnalysisPathsFromSourceFiles.size(), 2u);
  EXPECT_EQ(config.AnalysisPathsFromSourceFiles[0].Mode, "analyze");
  EXPECT_EQ(DecideFileAnalysis(project_ + "/a.go", config.AnalysisPaths,
                               config.AnalysisPathsFromSourceFiles),
            FileDecision::Analyze);
  EXPECT_EQ(DecideFileAnalysis(project_ + "/b.go", config.AnalysisPaths,
                               config.AnalysisPathsFromSourceFiles),
            FileDecision::NotInSourceFiles);

  // A pattern containing a non-UTF-8 byte fails as a ConfigExtensionError instead of producing a
  // compiled entry.
  f.AnalysisPaths = std::vector<PathMode>{{"analyze", "/p/\xff"}};
  auto errors = init(f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->Kind(), ErrorKind::ConfigExtensionError);
}

// Flags replace scalar settings even with false or zero: a zero timeout stays zero. The single
// AnnotationFile flag replaces the whole list.
TEST_F(InitializeTest, FlagsReplaceScalarSettings) {
  writeProject(
      "[analyzers.golang]\nno-noise = true\nkeep-intermediate-files = true\nanalysis-threads = 7\n"
      "file-analysis-timeout = \"1m30s\"\nsecurity-related-issues = true\n");
  const Config& fromFile = initOk(flags());
  EXPECT_TRUE(fromFile.NoNoise && fromFile.KeepIntermediateFiles && fromFile.SecurityRelatedIssues);
  EXPECT_EQ(fromFile.AnalysisThreads, 7);
  EXPECT_EQ(fromFile.AnalysisTimeout, std::chrono::seconds(90));

  auto f = flags();
  f.NoNoise = false;
  f.KeepIntermediateFiles = false;
  f.SecurityRelatedIssues = false;
  f.Threads = 2;
  f.Timeout = std::chrono::nanoseconds(0);
  f.AutoGenerated = true;
  f.IgnoreAnalysisFailures = true;
  f.ShowSecId = true;
  f.SilentExitCode = true;
  f.AnnotationFile = "/ann.json";
  const Config& config = initOk(f);
  EXPECT_FALSE(config.NoNoise || config.KeepIntermediateFiles || config.SecurityRelatedIssues);
  EXPECT_EQ(config.AnalysisThreads, 2);
  EXPECT_EQ(config.AnalysisTimeout, std::chrono::nanoseconds(0));
  EXPECT_TRUE(config.AutoGenerated && config.IgnoreAnalysisFailures && config.ShowSecId &&
              config.SilentExitCode);
  EXPECT_THAT(config.AnnotationFiles, ElementsAre("/ann.json"));
}

// Zero threads means one per processor, whether it comes from the settings or from the flag; the
// flag's 0 also overrides the file's 6.
TEST_F(InitializeTest, ZeroThreadsMeansOnePerProcessor) {
  writeProject("[analyzers.golang]\nanalysis-threads = 0\n");
  EXPECT_EQ(initOk(flags()).AnalysisThreads, AvailableProcessors());
  writeProject("[analyzers.golang]\nanalysis-threads = 6\n");
  auto f = flags();
  f.Threads = 0;
  EXPECT_EQ(initOk(f).AnalysisThreads, AvailableProcessors());
}

// A count written as a string is read as the command line reads --threads;
// an integer is read in whatever notation TOML gives it.
TEST_F(InitializeTest, ThreadCountsInSettingsAreReadAsDecimal) {
  // The underlying conversion error that every rejected string form shares.
  const std::string notAnInteger =
      "the \"analyzers.golang.analysis-threads\" setting: Cannot convert 'string' to 'integer'.";
  struct threadsCase {
    std::string value;  // as written in the file
    int threads;        // when the file is accepted
    ErrorKind kind;     // otherwise
    std::string error;  // empty when accepted: the underlying error, or the message
  };
  // TOML itself reads 0x10 as 16, while a string goes through decimal parsing. That parsing
  // accepts leading zeros and a plus sign but rejects spaces, an empty string, hex, underscores
  // and a fraction. "-1" converts but then fails validation.
  const threadsCase cases[] = {
      {"4", 4, {}, ""},
      {"0x10", 16, {}, ""},
      {"\"4\"", 4, {}, ""},
      {"\"010\"", 10, {}, ""},
      {"\"+4\"", 4, {}, ""},
      {"\" 4\"", 0, ErrorKind::ConfigProcessingError, notAnInteger},
      {"\"4 \"", 0, ErrorKind::ConfigProcessingError, notAnInteger},
      {"\"\"", 0, ErrorKind::ConfigProcessingError, notAnInteger},
      {"\"0x10\"", 0, ErrorKind::ConfigProcessingError, notAnInteger},
      {"\"1_0\"", 0, ErrorKind::ConfigProcessingError, notAnInteger},
      {"\"4.0\"", 0, ErrorKind::ConfigProcessingError, notAnInteger},
      {"\"99999999999\"", 0, ErrorKind::ConfigProcessingError,
       "the \"analyzers.golang.analysis-threads\" setting: the value 99999999999 is out of range"},
      {"\"-1\"", 0, ErrorKind::ConfigValidationError,
       "the setting value must be a non-negative integer."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    writeProject("[analyzers.golang]\nanalysis-threads = " + c.value + "\n");
    // Clears the previous case's record, so GetConfig below only sees what this case installed.
    ResetConfigForTesting();
    auto errors = init(flags());
    if (c.error.empty()) {
      EXPECT_THAT(errors, IsEmpty()) << testing::Describe(errors);
      if (GetConfig() != nullptr) EXPECT_EQ(GetConfig()->AnalysisThreads, c.threads);
      continue;
    }
    if (errors.size() != 1) {
      ADD_FAILURE() << "want one error, got:\n" << testing::Describe(errors);
      continue;
    }
    EXPECT_EQ(errors[0]->Kind(), c.kind);
    // Validation errors carry their text in Message; processing errors wrap an underlying error
    // that holds the text.
    if (c.kind == ErrorKind::ConfigValidationError) {
      EXPECT_EQ(errors[0]->Message(), c.error);
    } else {
      ASSERT_NE(errors[0]->ConcreteError(), nullptr);
      EXPECT_EQ(errors[0]->ConcreteError()->Error(), c.error);
    }
  }
}

// Writing the report to stdout together with "-" as the output fails final validation. The
// installed Config still records WriteToStdout.
TEST_F(InitializeTest, IdeModeCannotWriteTheReportToStdout) {
  auto f = flags();
  f.WriteToStdout = true;
  f.AnalysisIO.AnalysisOutput = "-";
  testing::ExpectErrors(
      init(f), {{ErrorKind::ConfigValidationError,
                 "it is unacceptable to specify the \"ide\" communication format and the output of "
                 "the report in stdout at the same time.",
                 {}}});
  ASSERT_NE(GetConfig(), nullptr);
  EXPECT_TRUE(GetConfig()->WriteToStdout);
}

// The flag failure comes after the record is built, so the keep-intermediate-files switch stays
// readable.
TEST_F(InitializeTest, KeepIntermediateFilesIsReadableAfterAFlagFailure) {
  auto f = flags();
  f.KeepIntermediateFiles = true;
  f.Rules = std::vector<std::string>{"ALL=off"};
  EXPECT_EQ(init(f).size(), 1u);
  ASSERT_NE(GetConfig(), nullptr);
  EXPECT_TRUE(GetConfig()->KeepIntermediateFiles);
}

// Section names, keys and the append key all match regardless of letter case.
TEST_F(InitializeTest, KeysIgnoreLetterCase) {
  writeProject("[Analyzers.GoLang]\nNo-Noise = true\nRULES = { Append = [\"V8001=off\"] }\n");
  const Config& config = initOk(flags());
  EXPECT_TRUE(config.NoNoise);
  EXPECT_THAT(disabledRules(config), ElementsAre("V5901", "V8001"));
}

// Each case expects exactly one error with an empty Message, file information in Info (plus the
// level for processing errors) and the detail in the underlying error. No Config may be installed
// in any case.
TEST_F(InitializeTest, UnreadableOrMalformedFilesNameTheFile) {
  const std::string projectFile = project_ + "/quarlo-settings.toml";
  struct Case {
    std::string name;
    std::function<void()> prepare;
    ErrorKind kind;
    analyzerErrors::ErrorInfo info;
    std::string underlying;
  };
  const analyzerErrors::ErrorInfo loading = {{"config path", projectFile}};
  const analyzerErrors::ErrorInfo processing = {{"config level", "project"},
                                                {"config path", projectFile}};
  const Case cases[] = {
      {"malformed", [&] { writeProject("[analyzers.golang\n"); }, ErrorKind::ConfigLoadingError,
       loading, "line 1"},
      {"not UTF-8", [&] { writeProject("version = \"\xff\"\n"); }, ErrorKind::ConfigLoadingError,
       loading, "utf-8"},
      {"directory", [&] { fs::create_directories(projectFile); }, ErrorKind::ConfigLoadingError,
       loading, "directory"},
      {"pipe", [&] { mkfifo(projectFile.c_str(), 0644); }, ErrorKind::ConfigLoadingError, loading,
       "not a regular file"},
      {"element type", [&] { writeProject("[analyzers.golang]\nrules = [\"GA=on\", 1]\n"); },
       ErrorKind::ConfigProcessingError, processing,
       "\"analyzers.golang.rules\" setting: Cannot convert 'integer' to 'string'."},
      {"array type", [&] { writeProject("[analyzers.golang]\nfails = \"ALL=on\"\n"); },
       ErrorKind::ConfigProcessingError, processing, "Cannot convert 'string' to 'array'."},
      {"append type", [&] { writeProject("[analyzers.all]\nrules = { append = \"x\" }\n"); },
       ErrorKind::ConfigProcessingError, processing, "analyzers.all.rules.append"},
      {"threads type", [&] { writeProject("[analyzers.golang]\nanalysis-threads = \"many\"\n"); },
       ErrorKind::ConfigProcessingError, processing, "analyzers.golang.analysis-threads"},
      {"threads range",
       [&] { writeProject("[analyzers.golang]\nanalysis-threads = 99999999999\n"); },
       ErrorKind::ConfigProcessingError, processing, "out of range"},
      {"section type", [&] { writeProject("analyzers = 3\n"); }, ErrorKind::ConfigProcessingError,
       processing, "Cannot convert 'integer' to 'table'."},
      {"root path type",
       [&] { writeProject("[analyzers.golang]\nsource-tree-root = { path = 1 }\n"); },
       ErrorKind::ConfigProcessingError, processing, "analyzers.golang.source-tree-root.path"},
      {"keys differing in case",
       [&] { writeProject("[analyzers.golang]\nno-noise = true\nNo-Noise = false\n"); },
       ErrorKind::ConfigProcessingError, processing, "differ only in letter case"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // remove_all because the directory case leaves a directory at the file's path.
    fs::remove_all(projectFile);
    c.prepare();
    ResetConfigForTesting();
    auto errors = init(flags());
    ASSERT_EQ(errors.size(), 1u) << testing::Describe(errors);
    EXPECT_EQ(errors[0]->Kind(), c.kind);
    EXPECT_EQ(errors[0]->Message(), "");
    EXPECT_EQ(errors[0]->Info(), c.info);
    ASSERT_NE(errors[0]->ConcreteError(), nullptr);
    EXPECT_THAT(errors[0]->ConcreteError()->Error(), HasSubstr(c.underlying));
    EXPECT_EQ(GetConfig(), nullptr);
  }
}

// The explicit file's own extension must be exactly lowercase ".toml". In "dir.toml/settings" only
// the directory carries it. A missing file with the right extension gives a loading error that
// names just the path.
TEST_F(InitializeTest, ExplicitFileNeedsTheTomlExtension) {
  for (const std::string name :
       {"settings.txt", "settings", "settings.TOML", "dir.toml/settings"}) {
    auto f = flags();
    f.ConfigPath = write(name, "version = 1\n");
    testing::ExpectErrors(init(f),
                          {{ErrorKind::ConfigLoadingError,
                            "the specified configuration has a wrong extension.",
                            {{"expected extension", ".toml"}, {"config path", *f.ConfigPath}}}});
  }
  auto f = flags();
  f.ConfigPath = (root_.path() / "missing.toml").string();
  auto errors = init(f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->Kind(), ErrorKind::ConfigLoadingError);
  EXPECT_EQ(errors[0]->Info(), (analyzerErrors::ErrorInfo{{"config path", *f.ConfigPath}}));
}

// The project file's validation error is returned even though the explicit file is malformed, and
// the user level is never reached. Once the project file is valid, the explicit file's loading
// error surfaces instead.
TEST_F(InitializeTest, TheFirstFailingLevelEndsInitialize) {
  writeProject("[analyzers.golang]\nanalysis-threads = -1\n");
  auto f = flags();
  f.ConfigPath = write("broken.toml", "not toml at all");
  auto errors = init(f);
  ASSERT_EQ(errors.size(), 1u) << testing::Describe(errors);
  EXPECT_EQ(errors[0]->Kind(), ErrorKind::ConfigValidationError);
  EXPECT_FALSE(fs::exists(userFile()));  // the user level comes after the explicit one

  writeProject("");
  errors = init(f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->Kind(), ErrorKind::ConfigLoadingError);
}

// Both keys are rejected at the user level, and both errors come back in the order the keys are
// written. No Config is installed.
TEST_F(InitializeTest, UserLevelErrorsAreAllReturned) {
  writeUser("working-directory = \"x\"\nignore-user-settings = true\n");
  auto errors = init(flags());
  ASSERT_EQ(errors.size(), 2u) << testing::Describe(errors);
  EXPECT_EQ(errors[0]->Info()[0],
            (std::pair<std::string, std::string>{"setting", "working-directory"}));
  EXPECT_EQ(errors[1]->Info()[0],
            (std::pair<std::string, std::string>{"setting", "ignore-user-settings"}));
  EXPECT_EQ(GetConfig(), nullptr);
}

}  // namespace
}  // namespace quarlo::config
