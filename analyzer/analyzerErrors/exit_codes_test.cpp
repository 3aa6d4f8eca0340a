/*
 * Checks how analysis outcomes become exit codes and what the help says about them. A table test
 * runs every outcome twice, with and without ignoring analysis failures. It pins the precedence
 * between kinds, the search through wrappers and underlying errors, and the rule that only a
 * composite with exactly one unread or timed-out member is forgiven. A second test reads the
 * process log back through processLog to see which outcomes fall through to the logged default.
 * The help tests compare whole texts, so any wording change in the help functions must be mirrored
 * here.
 */
#include "analyzer/analyzerErrors/exit_codes.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "analyzer/analyzerErrors/kind_constructors.h"
#include "analyzer/logger/logger.h"
#include "tests/testutil/temp_dir.h"

namespace quarlo::analyzerErrors {
namespace {

// processLog opens the process's common log once, in a scratch state
// directory, and reads back what has been written to it so far.
class processLog {
 public:
  // Open only forces the one-time setup. A test calls it before the outcomes it wants logged, so
  // the setup has already happened when they are mapped.
  static void Open() { instance(); }
  // Text rereads the whole file on each call, so it returns everything logged since setup by every
  // test in the process, not only by the caller.
  static std::string Text() { return testutil::ReadFile(instance().path_); }

 private:
  // setenv runs first, inside the one constructor, so the state directory variable already points
  // at the scratch directory when the loggers are initialised; the 1 overwrites any inherited
  // value.
  processLog() {
    ::setenv("XDG_STATE_HOME", state_.path().c_str(), 1);
    path_ = logger::InitQuarloLoggers((state_.path() / "project").string(), true).logPath;
  }
  // The function-local static makes the setup happen once per process, on first use, however many
  // tests call Open or Text; the scratch directory then lives until the process exits.
  static processLog& instance() {
    static processLog log;
    return log;
  }
  testutil::TempDir state_;
  std::string path_;
};

// kind builds a bare kind error with a placeholder message and no cause, for rows where only the
// kind matters.
Error kind(ErrorKind k, std::string message = "m", Error cause = nullptr) {
  return NewKindError(k, std::move(message), std::move(cause));
}

TEST(GetReturnCodeFromError, FollowsThePrecedenceOfKinds) {
  const Error partial = NewPartialAnalysisError("/p/a.go", NewError("permission denied"));
  const Error timeout = NewTimeoutAnalysisError("/p/b.go");
  const Error output = kind(ErrorKind::OutputPathError);
  const Error panic = NewAnalyzerPanicError(NewError("index out of range"));
  const Error noFiles = NewNoFilesToAnalyzeError(NothingToAnalyze::PackagesNotLoaded);
  const Error noGo = NewGoIsNotInPathError(NewError("exec: not found"));
  // want is the expected code with ignoreAnalysisFailures off, and wantIgnoring is the code with
  // it on.
  struct Case {
    const char* name;
    Error err;
    int want;
    int wantIgnoring;
  };
  // A bare unread or timed-out error gives 5 or 6, but under ignoring it gives 3, since only a
  // composite with one such member maps to 0. {timeout, partial} gives 5, so unread outranks timed
  // out, and two members are never forgiven. One composite member holding both still counts as one
  // member. Output path beats unread, rule failure beats no go command, and no go command beats
  // nothing analysed. A Config* kind, having no code of its own, ends at 3 like a plain error.
  const Case cases[] = {
      {"no error", nullptr, 0, 0},
      {"output path", output, 2, 2},
      {"all rules disabled", NewAllRulesDisabledError(), 2, 2},
      {"rule failure", panic, 3, 3},
      {"no go command", noGo, 2, 2},
      {"nothing analysed", noFiles, 4, 4},
      {"no default path", kind(ErrorKind::Suppression_DefaultPathDefindingError), 3, 3},
      {"not saved", kind(ErrorKind::Suppression_SaveFileError), 3, 3},
      {"not read", kind(ErrorKind::Suppression_ReadingOrDecodingFileError), 2, 2},
      {"one unread file, not joined", partial, 5, 3},
      {"one unread file", JoinErrors({partial}), 5, 0},
      {"one timed-out file, not joined", timeout, 6, 3},
      {"one timed-out file", JoinErrors({timeout}), 6, 0},
      {"unread and timed out", JoinErrors({timeout, partial}), 5, 3},
      {"two failures", JoinErrors({NewError("parse failure"), timeout}), 6, 3},
      {"one member that is composite", JoinErrors({JoinErrors({partial, timeout})}), 5, 0},
      {"output path beats unread file", JoinErrors({partial, output}), 2, 2},
      {"rule failure beats no go command", JoinErrors({noGo, panic}), 3, 3},
      {"no go command beats nothing analysed", JoinErrors({noFiles, noGo}), 2, 2},
      {"rule failure beats nothing analysed", JoinErrors({noFiles, panic}), 3, 3},
      {"found through a wrapper", WrapError("load: ", noFiles), 4, 4},
      {"found through an underlying error", NewAnalyzerPanicError(timeout), 3, 3},
      {"timeout under a plain wrapper", JoinErrors({WrapError("w: ", timeout)}), 6, 0},
      {"a plain error", NewError("go list failed"), 3, 3},
      {"a settings kind has no code here", kind(ErrorKind::ConfigMergeError), 3, 3},
  };
  // Each case is checked in both modes, and the streamed name tells which row and which mode
  // failed.
  for (const Case& c : cases) {
    EXPECT_EQ(GetReturnCodeFromError(c.err, false), c.want) << c.name;
    EXPECT_EQ(GetReturnCodeFromError(c.err, true), c.wantIgnoring) << c.name << ", ignoring";
  }
}

TEST(GetReturnCodeFromError, LogsTheOutcomesThatNoKindDecides) {
  // Opening first matters, because the calls below must write into the log that Text reads
  // afterwards.
  processLog::Open();
  EXPECT_EQ(GetReturnCodeFromError(NewError("go list failed 4e1a"), false), 3);
  // A composite with one timed-out file exits 0 under ignoring. The test still expects its text in
  // the log, with an empty name between the quotes, as for the plain error above.
  EXPECT_EQ(GetReturnCodeFromError(JoinErrors({NewTimeoutAnalysisError("/p/c7.go")}), true), 0);
  // The same timeout without a composite around it is not forgiven and falls through to 3, logged
  // with its kind name.
  EXPECT_EQ(GetReturnCodeFromError(NewTimeoutAnalysisError("/p/d9.go"), true), 3);
  // An outcome that a kind decides is not logged, and the search for "bad output 2b6f" below
  // expects its message to be absent.
  EXPECT_EQ(GetReturnCodeFromError(kind(ErrorKind::OutputPathError, "bad output 2b6f"), false), 2);

  const std::string log = processLog::Text();
  for (const std::string want : {
           "The return code was not found for the '' error: go list failed 4e1a",
           "The return code was not found for the '' error: File cannot be processed. Analysis "
           "aborted by timeout. /p/c7.go",
           "The return code was not found for the 'TimeoutAnalysisError' error: File cannot be "
           "processed. Analysis aborted by timeout. /p/d9.go",
       }) {
    // Each expected line is searched as a substring anywhere in the log, so other output written
    // around it does not matter.
    EXPECT_NE(log.find(want), std::string::npos) << want << "\nin the log:\n" << log;
  }
  EXPECT_EQ(log.find("bad output 2b6f"), std::string::npos) << log;
}

// The texts are compared whole. The root name is quoted, each code sits on its own line ending in
// ';', and the analyze text keeps a line break inside the description of '3'. The suppress text
// lists only codes 0 to 3 and ends with a full stop.
TEST(ExitCodesHelp, ListsEveryCodeOfTheCommand) {
  EXPECT_EQ(AnalyzeExitCodesHelp("quarlo-golang"),
            "The \"quarlo-golang\" utility returns several exit codes in `analyze` mode:\n"
            "'0' - the analysis completed successfully;\n"
            "'1' - the analysis completed successfully, but the resulting report contains "
            "warnings. This code is returned only when the `--indicate-warnings` flag is used;\n"
            "'2' - an invalid analyzer configuration specified via the command-line interface or "
            "configuration files was detected;\n"
            "'3' - an unexpected error occurred while running the utility. This usually indicates "
            "errors in the utility itself and is accompanied by additional information printed "
            "to `stderr`.\n"
            "If you encounter this error, please send us the details using the feedback form;\n"
            "'4' - all files were excluded from analysis;\n"
            "'5' - some files could not be analyzed (for example, due to a parsing error);\n"
            "'6' - some files could not be analyzed because the analysis timed out;");
  EXPECT_EQ(SuppressExitCodesHelp("quarlo-golang"),
            "The \"quarlo-golang\" utility returns several exit codes in `suppress` mode:\n"
            "'0' - warnings from all provided reports were successfully suppressed;\n"
            "'1' - some warnings from the provided reports were not suppressed due to a "
            "non-critical error;\n"
            "'2' - invalid input data was provided;\n"
            "'3' - an unexpected error occurred while running the utility. This usually indicates "
            "errors in the utility itself and is accompanied by additional information printed "
            "to `stderr`. If you encounter this error, please send us the details using the "
            "feedback form.");
}

// The root name is quoted Go-style, so its inner quotes come out backslash-escaped inside the
// outer quotes. Only the first line, up to the first line feed, is compared.
TEST(ExitCodesHelp, QuotesTheRootNameLikeGo) {
  const std::string help = SuppressExitCodesHelp("my \"tool\"");
  EXPECT_EQ(help.substr(0, help.find('\n')),
            "The \"my \\\"tool\\\"\" utility returns several exit codes in `suppress` mode:");
}

}  // namespace
}  // namespace quarlo::analyzerErrors
