/*
 * Runs TOML text through ParseTomlText and PreprocessLevel at a chosen config level and checks the
 * validation errors collected against a wanted list. Each Case carries a name, a level, the TOML
 * and the wanted errors, and the one parameterized test feeds each case to validate and
 * ExpectErrors. The helper functions build the wanted errors with the exact message text and
 * detail pairs the preprocessor must produce. Three instantiations group the cases: user-level
 * files, project-level files, and a mixed set at the explicit and project levels.
 */
#include <gtest/gtest.h>

#include "analyzer/config/config_test_support.h"
#include "analyzer/config/preprocess.h"
#include "analyzer/config/toml_tree.h"

namespace quarlo::config {
namespace {

using analyzerErrors::ErrorKind;
using testing::ExpectErrors;
using testing::WantError;

constexpr ErrorKind kValidation = ErrorKind::ConfigValidationError;
// The file path given to the parser and the preprocessor; it reappears in the wanted messages and
// "config path" details, so both sides must use this one constant.
const std::string kPath = "/cfg/quarlo-settings.toml";

// Parses text as the file kPath and runs only the preprocessing for level on the table, returning
// the errors it collected; the preprocessed settings are dropped.
analyzerErrors::ConfigErrors validate(std::string_view level, const std::string& text) {
  TomlTree tree = ParseTomlText(text, kPath);
  // A TOML syntax error fails the case here, before preprocessing; the streamed message is
  // evaluated only when the expectation fails, that is when error is not null.
  EXPECT_EQ(tree.error, nullptr) << tree.error->Error();
  // "/cfg" is the directory of kPath; the table is moved in, so tree.table must not be used after
  // this call.
  return PreprocessLevel(std::move(tree.table), {level, kPath, "/cfg"}, "/proj").errors;
}

// Builds the exact text of a format complaint: the key in backticks, the path in double quotes,
// then each example on its own line after two spaces. For "analyzers.all.no-noise" with {"no-noise
// = true"} the text ends "examples:\n  no-noise = true\n". These errors carry no detail pairs, so
// callers pair the text with an empty list.
std::string incorrectFormat(const std::string& key, const std::vector<std::string>& examples) {
  std::string text = "The `" + key + "` setting from the config file \"" + kPath +
                     "\" has an incorrect format. Correct format examples:\n";
  for (const auto& example : examples) text += "  " + example + "\n";
  return text;
}

// The details name "user" as the level, so this helper fits only cases run at kUserLevel.
WantError notSupported(const std::string& setting) {
  return {kValidation,
          "the setting is not supported in the configuration of this level.",
          {{"setting", setting}, {"config level", "user"}, {"config path", kPath}}};
}

// The entry detail is the entry text exactly as written in the TOML; there is no "setting" or
// level detail.
WantError incorrectEntry(const std::string& setting, const std::string& entry) {
  return {kValidation,
          "one of the \"" + setting + "\" setting entries has an incorrect format.",
          {{"incorrect entry", entry}, {"config path", kPath}}};
}

// mode is whatever the wanted message quotes as the mode, for example "FOO" for the rules entry
// "FOO=on" or "V090" for the fails entry "V090=off"; only the path is a detail.
WantError unsupportedMode(const std::string& mode, const std::string& setting) {
  return {kValidation,
          "the unsupported \"" + mode + "\" mode is specified in one of the \"" + setting +
              "\" setting entries.",
          {{"config path", kPath}}};
}

// name becomes the test name suffix through each instantiation's name generator, so it must be
// unique within a suite and use only letters, digits and underscores; want lists the errors in
// their expected order.
struct Case {
  std::string name;
  std::string_view level;
  std::string toml;
  std::vector<WantError> want;
};

class ValidationTest : public ::testing::TestWithParam<Case> {};

// Each case passes its level and TOML to validate and gives the collected errors and the wanted
// list to ExpectErrors.
TEST_P(ValidationTest, ReportsEveryProblemInOrder) {
  ExpectErrors(validate(GetParam().level, GetParam().toml), GetParam().want);
}

// The three source-tree-root examples the user-level message lists, in this order; project files
// get a different pair.
const std::vector<std::string> kRootExamplesUser = {
    "source-tree-root = { path=\"/path/to/project\" }",
    "source-tree-root = { use-project-directory = true }",
    "source-tree-root = { use-project-directory = true, path=\"/path/to/project\" }"};

INSTANTIATE_TEST_SUITE_P(
    UserLevel, ValidationTest,
    ::testing::Values(
        Case{"WorkingDirectoryThenIgnoreUserSettings",
             kUserLevel,
             "working-directory = \"x\"\nignore-user-settings = true\n",
             {notSupported("working-directory"), notSupported("ignore-user-settings")}},
        Case{"AllBlockNeedsPlainArrays",
             kUserLevel,
             "[analyzers.all]\nrules = { append = [\"GA=on\"] }\n",
             {{kValidation, incorrectFormat("analyzers.all.rules", {"rules = [...]"}), {}}}},
        Case{"GolangBlockNeedsTables",
             kUserLevel,
             "[analyzers.golang]\nrules = [\"GA=on\"]\nfails = [\"ALL=on\"]\n",
             {{kValidation,
               incorrectFormat("analyzers.golang.fails",
                               {"fails = { append = [...] }", "fails = { override = [...] }"}),
               {}},
              {kValidation,
               incorrectFormat("analyzers.golang.rules",
                               {"rules = { append = [...] }", "rules = { override = [...] }"}),
               {}}}},
        Case{"SourceTreeRootMustBeATable",
             kUserLevel,
             "[analyzers.golang]\nsource-tree-root = \"/x\"\n",
             {{kValidation,
               incorrectFormat("analyzers.golang.source-tree-root", kRootExamplesUser),
               {}}}},
        Case{"SuppressAndAnnotationFilesNotSupported",
             kUserLevel,
             "[analyzers.golang]\nsuppress-files = { append = [\"/s.json\"] }\n"
             "annotation-files = { override = [\"/a.json\"] }\n",
             {notSupported("suppress-files"), notSupported("annotation-files")}},
        Case{"PathsMustBeAbsolute",
             kUserLevel,
             "[analyzers.golang]\nsource-tree-root = { path = \" rel/dir \" }\n"
             "analysis-paths = { override = [\"skip-analysis= vendor\", \"analyze=*/x\", "
             "\"analyze=/abs\", \"analyze=?x\", \"broken\"] }\n",
             {{kValidation,
               "the file paths in the user-level configuration must be absolute.",
               {{"setting", "source-tree-root"},
                {"invalid path", "rel/dir"},
                {"config path", kPath}}},
              {kValidation,
               "the glob patterns in the 'analysis-paths' setting of the user-level config must "
               "start with either an absolute path or wildcards.",
               {{"invalid entry", "vendor"}, {"config path", kPath}}},
              incorrectEntry("analysis-paths", "broken")}},
        Case{"ThreadsMustNotBeNegative",
             kUserLevel,
             "[analyzers.all]\nanalysis-threads = -1\n",
             {{kValidation,
               "the setting value must be a non-negative integer.",
               {{"setting", "analysis-threads"}, {"config path", kPath}}}}},
        Case{"CleanFileHasNoErrors",
             kUserLevel,
             "[analyzers.all]\nrules = [\"GA=on\"]\n[analyzers.golang]\n"
             "rules = { append = [\"V8001=off\"] }\nsource-tree-root = { path = \"/src\" }\n",
             {}}),
    [](const auto& info) { return info.param.name; });

// Project-level files. Here the all block also wants append/override tables, and the
// suppress-files example is written "suppress-files= {" without a space, exactly as the message
// has it. Paths must be relative: " /abs" is reported trimmed, each absolute path gives its own
// error in text order, while "ok.json" and "analyze=src" pass.
INSTANTIATE_TEST_SUITE_P(
    ProjectLevel, ValidationTest,
    ::testing::Values(
        Case{"PlainArraysRejectedInBothBlocks",
             kProjectLevel,
             "[analyzers.all]\nrules = [\"GA=on\"]\n[analyzers.golang]\nsuppress-files = [\"s\"]\n",
             {{kValidation,
               incorrectFormat("analyzers.all.rules",
                               {"rules = { append = [...] }", "rules = { override = [...] }"}),
               {}},
              {kValidation,
               incorrectFormat("analyzers.golang.suppress-files",
                               {"suppress-files = { append = [...] }",
                                "suppress-files= { override = [...] }"}),
               {}}}},
        Case{"SourceTreeRootExamples",
             kProjectLevel,
             "[analyzers.golang]\nsource-tree-root = 1\n",
             {{kValidation,
               incorrectFormat("analyzers.golang.source-tree-root",
                               {"source-tree-root={path=\"C:\\...\"}",
                                "source-tree-root = { use-project-directory=true }"}),
               {}}}},
        Case{
            "PathsMustBeRelative",
            kProjectLevel,
            "working-directory = \" /abs \"\n[analyzers.golang]\n"
            "source-tree-root = { path = \"/root\" }\n"
            "suppress-files = { append = [\"/abs/s.json\", \"ok.json\"] }\n"
            "annotation-files = { override = [\"/abs/a.json\"] }\n"
            "analysis-paths = { append = [\"skip-analysis=/abs/vendor\", \"analyze=src\"] }\n",
            {{kValidation,
              "the file paths in the project-level configuration must be relative.",
              {{"setting", "working-directory"}, {"invalid path", "/abs"}, {"config path", kPath}}},
             {kValidation,
              "the file paths in the project-level configuration must be relative.",
              {{"setting", "source-tree-root"}, {"invalid path", "/root"}, {"config path", kPath}}},
             {kValidation,
              "the file paths in the project-level configuration must be relative.",
              {{"setting", "suppress-files"},
               {"invalid path", "/abs/s.json"},
               {"config path", kPath}}},
             {kValidation,
              "the file paths in the project-level configuration must be relative.",
              {{"setting", "annotation-files"},
               {"invalid path", "/abs/a.json"},
               {"config path", kPath}}},
             {kValidation,
              "the glob patterns in the 'analysis-paths' setting of the project-level config must "
              "start with either an relative path or wildcards.",
              {{"invalid entry", "/abs/vendor"}, {"config path", kPath}}}}}),
    [](const auto& info) { return info.param.name; });

// Explicit-level files, plus two project-level value checks. Giving both append and override, even
// as empty arrays, yields only the exclusivity error, suppress-files before rules, and the entries
// go unchecked, though "GA" alone would be incorrect. In rules, "GA", "GA=yes" and "GA=On" are
// incorrect entries, "FOO=on" an unsupported mode, "BAR" gives both, while "MISRA=on",
// "V8001-V8003=off" and " GA=off" pass. In fails only "V090" is refused; in analysis-paths "hide="
// gives both errors. The explicit file accepts absolute and relative paths and plain arrays alike.
INSTANTIATE_TEST_SUITE_P(
    EveryLevel, ValidationTest,
    ::testing::Values(
        Case{"AppendAndOverrideExclusiveSkipsEntryChecks",
             kExplicitLevel,
             "[analyzers.golang]\nrules = { append = [\"GA\"], override = [\"ALL=off\"] }\n"
             "suppress-files = { append = [], override = [] }\n",
             {{kValidation,
               "the \"suppress-files.append\" and \"suppress-files.override\" options are mutually "
               "exclusive. Leave only one of these options.",
               {{"config path", kPath}}},
              {kValidation,
               "the \"rules.append\" and \"rules.override\" options are mutually exclusive. Leave "
               "only one of these options.",
               {{"config path", kPath}}}}},
        Case{"RuleEntries",
             kExplicitLevel,
             "[analyzers.golang]\nrules = [\"GA\", \"GA=yes\", \"FOO=on\", \"=on\", \"BAR\", "
             "\"MISRA=on\", \"V8001-V8003=off\", \"GA=On\", \" GA=off\"]\n",
             {incorrectEntry("rules", "GA"), incorrectEntry("rules", "GA=yes"),
              unsupportedMode("FOO", "rules"), incorrectEntry("rules", "=on"),
              incorrectEntry("rules", "BAR"), unsupportedMode("BAR", "rules"),
              incorrectEntry("rules", "GA=On")}},
        Case{"FailEntries",
             kExplicitLevel,
             "[analyzers.golang]\nfails = [\"V084=off\", \"V090=off\", \"V081-V083=on\", "
             "\"ALL=on\"]\n",
             {unsupportedMode("V090", "fails")}},
        Case{
            "AnalysisPathEntries",
            kExplicitLevel,
            "[analyzers.golang]\nanalysis-paths = { append = [\"vendor\", \"hide=x\", \"=x\", "
            "\"hide=\", \"a=b=c\", \"analyze=/abs\", \"skip-analysis=rel\"] }\n",
            {incorrectEntry("analysis-paths", "vendor"), unsupportedMode("hide", "analysis-paths"),
             incorrectEntry("analysis-paths", "=x"), incorrectEntry("analysis-paths", "hide="),
             unsupportedMode("hide", "analysis-paths"), incorrectEntry("analysis-paths", "a=b=c")}},
        Case{"ValueForms",
             kProjectLevel,
             "[analyzers.all]\nno-noise = 1\n[analyzers.golang]\nfile-analysis-timeout = \"10\"\n"
             "keep-intermediate-files = \"yes\"\nsecurity-related-issues = [true]\n",
             {{kValidation, incorrectFormat("analyzers.all.no-noise", {"no-noise = true"}), {}},
              {kValidation,
               incorrectFormat("analyzers.golang.file-analysis-timeout",
                               {"file-analysis-timeout = \"1m30s\""}),
               {}},
              {kValidation,
               incorrectFormat("analyzers.golang.keep-intermediate-files",
                               {"keep-intermediate-files = true"}),
               {}},
              {kValidation,
               incorrectFormat("analyzers.golang.security-related-issues",
                               {"security-related-issues = true"}),
               {}}}},
        Case{"NegativeThreadsInProjectFile",
             kProjectLevel,
             "[analyzers.golang]\nanalysis-threads = -1\n",
             {{kValidation,
               "the setting value must be a non-negative integer.",
               {{"setting", "analysis-threads"}, {"config path", kPath}}}}},
        Case{"ExplicitFileMayUseAnyPathAndArrayForm",
             kExplicitLevel,
             "working-directory = \"/w\"\nignore-user-settings = true\n[analyzers.all]\n"
             "suppress-files = { append = [\"/abs.json\"] }\n[analyzers.golang]\n"
             "rules = [\"GA=on\"]\nannotation-files = [\"rel.json\"]\n"
             "analysis-paths = [\"skip-analysis=/abs\", \"analyze=rel\"]\n"
             "source-tree-root = { path = \"rel\" }\nfile-analysis-timeout = \"1m30s\"\n",
             {}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quarlo::config
