#include "analyzer/analyzerErrors/kinds.h"

#include <gtest/gtest.h>

namespace quarlo::analyzerErrors {
namespace {

TEST(KindErrorTest, ComposesLongAndShortText) {
  struct Case {
    const char* name;
    KindErrorPtr err;
    std::string wantLong;
    std::string wantShort;
  };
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
  for (const auto& c : cases) {
    EXPECT_EQ(c.err->Error(), c.wantLong) << c.name;
    EXPECT_EQ(c.err->ShortError(), c.wantShort) << c.name;
  }
}

TEST(KindErrorTest, ExitCodesAndNames) {
  EXPECT_EQ(NewKindError(ErrorKind::TimeoutAnalysisError, "")->GetExitCode(), 6);
  EXPECT_EQ(NewKindError(ErrorKind::ConfigLoadingError, "")->GetExitCode(), std::nullopt);
  EXPECT_EQ(NewKindError(ErrorKind::Suppression_SaveFileError, "")->GetExitCode(), 3);
  EXPECT_EQ(KindName(ErrorKind::NoFilesToAnalyzeError), "NoFilesToAnalyzeError");
}

TEST(KindErrorTest, ContainsKindSearchesCausesAndMembers) {
  Error timeout = NewKindError(ErrorKind::TimeoutAnalysisError, "t");
  Error wrapped = WrapError("outer: ", NewKindError(ErrorKind::AnalyzerPanicError, "p", timeout));
  Error joined = JoinErrors({NewError("plain"), JoinErrors({wrapped})});
  EXPECT_TRUE(ContainsKind(joined, ErrorKind::TimeoutAnalysisError));
  EXPECT_TRUE(ContainsKind(joined, ErrorKind::AnalyzerPanicError));
  EXPECT_FALSE(ContainsKind(joined, ErrorKind::OutputPathError));
  EXPECT_FALSE(ContainsKind(nullptr, ErrorKind::OutputPathError));
  EXPECT_EQ(joined->Error(), "plain\nouter: p:\nt");
}

}  // namespace
}  // namespace quarlo::analyzerErrors
