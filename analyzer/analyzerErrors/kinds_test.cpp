/*
 * Pins the rendered texts, names and exit codes of kind errors and of the fixed-message
 * constructors. Each row compares both the long and the short text. Together the tests cover how
 * message, details and cause combine, how ContainsKind walks causes and composite members, and how
 * paths are escaped or quoted. Expected strings are literal, so any change to a message or to the
 * quoting rules shows up here.
 */
#include "analyzer/analyzerErrors/kinds.h"

#include <gtest/gtest.h>

#include "analyzer/analyzerErrors/kind_constructors.h"

namespace quarlo::analyzerErrors {
namespace {

TEST(KindErrorTest, ComposesLongAndShortText) {
  struct Case {
    const char* name;
    KindErrorPtr err;
    std::string wantLong;
    std::string wantShort;
  };
  // Short and long texts differ only when a cause is present, so rows without a cause expect the
  // same string twice. Quoting turns the detail's inner quotes and newline into escapes, keeping
  // it on one line. "%s" passes through untouched, because the message is appended as is.
  const Case cases[] = {
      {"empty", NewKindError(ErrorKind::ConfigMergeError, ""), "unexpected error",
       "unexpected error"},
      {"cause only", NewKindError(ErrorKind::ConfigMergeError, "", NewError("disk on fire")),
       "unexpected error:\ndisk on fire", "unexpected error (see log for details)"},
      {"details escaped",
       NewKindError(ErrorKind::ConfigValidationError, "bad value", nullptr,
                    {{"setting", "say \"hi\"\nbye"}}),
       "bad value (setting: \"say \\\"hi\\\"\\nbye\")",
       "bad value (setting: \"say \\\"hi\\\"\\nbye\")"},
      {"wrong extension",
       NewKindError(ErrorKind::ConfigLoadingError,
                    "the specified configuration has a wrong extension.", nullptr,
                    {{"expected extension", ".toml"}, {"config path", "/p/s.TOML"}}),
       "the specified configuration has a wrong extension. (expected extension: \".toml\", "
       "config path: \"/p/s.TOML\")",
       "the specified configuration has a wrong extension. (expected extension: \".toml\", "
       "config path: \"/p/s.TOML\")"},
      {"everything",
       NewKindError(ErrorKind::OutputPathError, "Cannot write.", NewError("EACCES"),
                    {{"invalid path", "/r"}}),
       "Cannot write. (invalid path: \"/r\"):\nEACCES",
       "Cannot write. (invalid path: \"/r\") (see log for details)"},
      {"message is not a format", NewKindError(ErrorKind::OutputPathError, "100%s done"),
       "100%s done", "100%s done"},
  };
  // Both renderings are checked for each row, labelled by the row name.
  for (const auto& c : cases) {
    EXPECT_EQ(c.err->Error(), c.wantLong) << c.name;
    EXPECT_EQ(c.err->ShortError(), c.wantShort) << c.name;
  }
}

TEST(KindErrorTest, ExitCodesAndNames) {
  // The three codes shown here, 6, none and 3, all come from the traits table through GetExitCode.
  EXPECT_EQ(NewKindError(ErrorKind::TimeoutAnalysisError, "")->GetExitCode(), 6);
  EXPECT_EQ(NewKindError(ErrorKind::ConfigLoadingError, "")->GetExitCode(), std::nullopt);
  EXPECT_EQ(NewKindError(ErrorKind::Suppression_SaveFileError, "")->GetExitCode(), 3);
  EXPECT_EQ(KindName(ErrorKind::NoFilesToAnalyzeError), "NoFilesToAnalyzeError");
}

TEST(KindErrorTest, ContainsKindSearchesCausesAndMembers) {
  Error timeout = NewKindError(ErrorKind::TimeoutAnalysisError, "t");
  Error wrapped = WrapError("outer: ", NewKindError(ErrorKind::AnalyzerPanicError, "p", timeout));
  // The kinds sit under a plain wrapper, a nested single-member join and a cause, so finding both
  // requires Unwrap at every layer.
  Error joined = JoinErrors({NewError("plain"), JoinErrors({wrapped})});
  EXPECT_TRUE(ContainsKind(joined, ErrorKind::TimeoutAnalysisError));
  EXPECT_TRUE(ContainsKind(joined, ErrorKind::AnalyzerPanicError));
  EXPECT_FALSE(ContainsKind(joined, ErrorKind::OutputPathError));
  EXPECT_FALSE(ContainsKind(nullptr, ErrorKind::OutputPathError));
  // The join's long text shows how the layers render: members are separated by line feeds, the
  // wrapper prefix is joined directly to the kind's message, and the cause follows ':' and a line
  // feed.
  EXPECT_EQ(joined->Error(), "plain\nouter: p:\nt");
}

TEST(KindConstructors, UseTheFixedMessages) {
  const Error cause = NewError("cause");
  struct Case {
    KindErrorPtr err;
    ErrorKind kind;
    std::optional<int> exitCode;
    std::string text;
  };
  // Each row checks kind, exit code and full long text. Analysed-file paths keep '%s' literally
  // and show control and invalid bytes escaped without quotes. Report and suppress paths are
  // wrapped in quotes, except the two stdin spellings, which name stdin instead.
  const Case cases[] = {
      {NewAllRulesDisabledError(), ErrorKind::AllRulesDisabled, 2, "All rules have been disabled."},
      {NewGoIsNotInPathError(cause), ErrorKind::GoIsNotInPathError, 2,
       "Go path was not found in $PATH. The project cannot be analyzed. Internal error(s):\ncause"},
      {NewAnalyzerPanicError(cause), ErrorKind::AnalyzerPanicError, 3,
       "Critical error was accured.:\ncause"},
      {NewNoFilesToAnalyzeError(NothingToAnalyze::NoGoModFiles), ErrorKind::NoFilesToAnalyzeError,
       4, "Failed to find go.mod files"},
      {NewNoFilesToAnalyzeError(NothingToAnalyze::PackagesNotLoaded, cause),
       ErrorKind::NoFilesToAnalyzeError, 4, "Failed to load packages:\ncause"},
      {NewNoFilesToAnalyzeError(NothingToAnalyze::AllFilesExcluded),
       ErrorKind::NoFilesToAnalyzeError, 4, "All files have been excluded from the analysis."},
      {NewPartialAnalysisError("/p/a%s.go", cause), ErrorKind::PartialAnalysisError, 5,
       "Failed to read file: /p/a%s.go:\ncause"},
      {NewTimeoutAnalysisError("/p/b.go"), ErrorKind::TimeoutAnalysisError, 6,
       "File cannot be processed. Analysis aborted by timeout. /p/b.go"},
      {NewPartialAnalysisError("/p/a\n\x1b[2J\xff.go", cause), ErrorKind::PartialAnalysisError, 5,
       "Failed to read file: /p/a\\n\\x1b[2J\\xff.go:\ncause"},
      {NewTimeoutAnalysisError("/p/b\n.go"), ErrorKind::TimeoutAnalysisError, 6,
       "File cannot be processed. Analysis aborted by timeout. /p/b\\n.go"},
      {NewDefaultPathDefiningError(cause), ErrorKind::Suppression_DefaultPathDefindingError, 3,
       "An error occurred when defining the default path for saving the resulting file:\ncause"},
      {NewReportReadingError("/r/\"x\".json", cause),
       ErrorKind::Suppression_ReadingOrDecodingFileError, 2,
       "An error occurred when reading \"/r/\\\"x\\\".json\" report:\ncause"},
      {NewReportReadingError("-", cause), ErrorKind::Suppression_ReadingOrDecodingFileError, 2,
       "An error occurred when reading report from stdin:\ncause"},
      {NewReportReadingError("/dev/stdin", cause),
       ErrorKind::Suppression_ReadingOrDecodingFileError, 2,
       "An error occurred when reading report from stdin:\ncause"},
      {NewSuppressFileReadingError("/s.json", cause),
       ErrorKind::Suppression_ReadingOrDecodingFileError, 2,
       "An error occurred when reading \"/s.json\" suppress file:\ncause"},
      {NewFilteredReportSavingError(cause), ErrorKind::Suppression_SaveFileError, 3,
       "An error occurred when saving the filtered report:\ncause"},
      {NewSuppressFileSavingError(cause), ErrorKind::Suppression_SaveFileError, 3,
       "An error occurred when saving the suppress file:\ncause"},
      {NewConvertedReportSavingError(cause), ErrorKind::Suppression_SaveFileError, 3,
       "An error occurred when saving the converted report:\ncause"},
  };
  // The expected text also labels the kind and code checks, so a failing row can be found by its
  // message.
  for (const Case& c : cases) {
    EXPECT_EQ(c.err->Kind(), c.kind) << c.text;
    EXPECT_EQ(c.err->GetExitCode(), c.exitCode) << c.text;
    EXPECT_EQ(c.err->Error(), c.text);
  }
}

}  // namespace
}  // namespace quarlo::analyzerErrors
