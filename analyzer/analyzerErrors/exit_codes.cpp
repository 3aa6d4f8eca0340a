/*
 * Maps an analyzer error to the process exit code and builds the help texts that list the exit
 * codes of each mode. GetReturnCodeFromError checks the kinds found anywhere in the error in a
 * fixed order: decisive kinds first, then kinds for failures of single files, which the caller may
 * choose to ignore. If neither decides, it logs a warning and falls back to success or internal
 * failure. The help builders quote the root command name in their first line and join fixed lines
 * with line feeds.
 */
#include "analyzer/analyzerErrors/exit_codes.h"

#include <initializer_list>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/logger/logger.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::analyzerErrors {
namespace {

// kDecisiveKinds are the kinds whose presence alone fixes the exit code, in
// order of precedence.
constexpr ErrorKind kDecisiveKinds[] = {
    ErrorKind::OutputPathError,           ErrorKind::AllRulesDisabled,
    ErrorKind::AnalyzerPanicError,        ErrorKind::GoIsNotInPathError,
    ErrorKind::NoFilesToAnalyzeError,     ErrorKind::Suppression_DefaultPathDefindingError,
    ErrorKind::Suppression_SaveFileError, ErrorKind::Suppression_ReadingOrDecodingFileError,
};

// kIgnorableKinds are the failures of single files that the user may choose to
// ignore, in order of precedence.
constexpr ErrorKind kIgnorableKinds[] = {
    ErrorKind::PartialAnalysisError,
    ErrorKind::TimeoutAnalysisError,
};

// joinLines puts a line feed between lines but not after the last one, and gives empty text for an
// empty list.
std::string joinLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace

int GetReturnCodeFromError(const Error& err, bool ignoreAnalysisFailures) {
  if (err == nullptr) return kExitSuccess;
  // A decisive kind wins even when an ignorable kind is also present. For example, an error
  // holding both a partial-analysis failure and an output-path error returns the output-path code.
  for (ErrorKind kind : kDecisiveKinds) {
    if (ContainsKind(err, kind)) return *KindExitCode(kind);
  }
  bool ignorable = false;
  // Only the first ignorable kind present is considered. Without ignoreAnalysisFailures its code
  // is returned at once; with the flag set, the loop only records that one was seen and stops.
  for (ErrorKind kind : kIgnorableKinds) {
    if (!ContainsKind(err, kind)) continue;
    if (!ignoreAnalysisFailures) return *KindExitCode(kind);
    ignorable = true;
    break;
  }
  // The warning names the kind of the outermost error, or an empty name if that error carries no
  // kind. It is logged even when the result below turns out to be success.
  const KindError* outer = AsKindError(err);
  const std::string_view outerName = outer != nullptr ? KindName(outer->Kind()) : "";
  logger::CommonLogger().Warn("The return code was not found for the '" + std::string(outerName) +
                              "' error: " + err->Error());
  // Success is returned only for a composite error wrapping exactly one error, when that error
  // contains an ignored kind. An ignored failure that comes with other wrapped errors, or any
  // error with no known kind, returns the internal-failure code.
  if (ignorable && IsComposite(err) && err->Unwrap().size() == 1) return kExitSuccess;
  return kExitInternalFailure;
}

std::string AnalyzeExitCodesHelp(std::string_view rootName) {
  const std::string first = "The " + gomodel::strconv::Quote(rootName) +
                            " utility returns several exit codes in `analyze` mode:";
  // The list is fixed text. The "If you encounter this error" sentence is a line of its own
  // between codes 3 and 4.
  return joinLines({
      first,
      "'0' - the analysis completed successfully;",
      "'1' - the analysis completed successfully, but the resulting report contains warnings. "
      "This code is returned only when the `--indicate-warnings` flag is used;",
      "'2' - an invalid analyzer configuration specified via the command-line interface or "
      "configuration files was detected;",
      "'3' - an unexpected error occurred while running the utility. This usually indicates "
      "errors in the utility itself and is accompanied by additional information printed to "
      "`stderr`.",
      "If you encounter this error, please send us the details using the feedback form;",
      "'4' - all files were excluded from analysis;",
      "'5' - some files could not be analyzed (for example, due to a parsing error);",
      "'6' - some files could not be analyzed because the analysis timed out;",
  });
}

std::string SuppressExitCodesHelp(std::string_view rootName) {
  const std::string first = "The " + gomodel::strconv::Quote(rootName) +
                            " utility returns several exit codes in `suppress` mode:";
  return joinLines({
      first,
      "'0' - warnings from all provided reports were successfully suppressed;",
      "'1' - some warnings from the provided reports were not suppressed due to a non-critical "
      "error;",
      "'2' - invalid input data was provided;",
      "'3' - an unexpected error occurred while running the utility. This usually indicates "
      "errors in the utility itself and is accompanied by additional information printed to "
      "`stderr`. If you encounter this error, please send us the details using the feedback "
      "form.",
  });
}

std::string ConvertExitCodesHelp(std::string_view rootName) {
  const std::string first = "The " + gomodel::strconv::Quote(rootName) +
                            " utility returns several exit codes in `convert` mode:";
  return joinLines({
      first,
      "'0' - the report was converted and written;",
      "'2' - invalid input data was provided: a wrong flag, or a report that cannot be read or is "
      "not an analyzer report;",
      "'3' - the converted report could not be written, or an unexpected error occurred while "
      "running the utility.",
  });
}

}  // namespace quarlo::analyzerErrors
