/*
 * Implements the kind errors. One switch gives every kind its log name and its optional exit code,
 * and KindName, KindExitCode and GetExitCode all read from it. KindError renders itself through
 * composeText in a long or a short form. It exposes its cause through Unwrap, which is what lets
 * ContainsKind find a kind nested under wrappers, composite members and causes.
 */
#include "analyzer/analyzerErrors/kinds.h"

#include <utility>

#include "analyzer/analyzerErrors/exit_codes.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::analyzerErrors {
namespace {

// kindTraits pairs a kind's log name with its exit code; an empty optional means the kind has no
// code of its own.
struct kindTraits {
  std::string_view name;
  std::optional<int> exitCode;
};

// Every enumerator has a case, so the final return is reached only for a value outside the enum,
// giving an empty name and no code. The five Config* kinds carry no code.
kindTraits traitsOf(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::AllRulesDisabled:
      return {"AllRulesDisabled", kExitInvalidInput};
    case ErrorKind::ConfigValidationError:
      return {"ConfigValidationError", std::nullopt};
    case ErrorKind::ConfigProcessingError:
      return {"ConfigProcessingError", std::nullopt};
    case ErrorKind::ConfigLoadingError:
      return {"ConfigLoadingError", std::nullopt};
    case ErrorKind::ConfigMergeError:
      return {"ConfigMergeError", std::nullopt};
    case ErrorKind::ConfigExtensionError:
      return {"ConfigExtensionError", std::nullopt};
    case ErrorKind::OutputPathError:
      return {"OutputPathError", kExitInvalidInput};
    case ErrorKind::GoIsNotInPathError:
      return {"GoIsNotInPathError", kExitInvalidInput};
    case ErrorKind::AnalyzerPanicError:
      return {"AnalyzerPanicError", kExitInternalFailure};
    case ErrorKind::NoFilesToAnalyzeError:
      return {"NoFilesToAnalyzeError", kExitNothingAnalyzed};
    case ErrorKind::PartialAnalysisError:
      return {"PartialAnalysisError", kExitFileNotRead};
    case ErrorKind::TimeoutAnalysisError:
      return {"TimeoutAnalysisError", kExitFileTimedOut};
    case ErrorKind::Suppression_DefaultPathDefindingError:
      return {"Suppression_DefaultPathDefindingError", kExitInternalFailure};
    case ErrorKind::Suppression_ReadingOrDecodingFileError:
      return {"Suppression_ReadingOrDecodingFileError", kExitInvalidInput};
    case ErrorKind::Suppression_SaveFileError:
      return {"Suppression_SaveFileError", kExitInternalFailure};
  }
  return {"", std::nullopt};
}

// composeText renders a kind error: the message (or "unexpected error"), the
// details in parentheses, then either a pointer to the log (short form) or the
// underlying error's text on the next line (long form).
std::string composeText(const KindError& err, bool shortForm) {
  // The empty message is replaced, so the text never starts with the details or the cause.
  std::string text = err.Message().empty() ? "unexpected error" : err.Message();
  if (!err.Info().empty()) {
    text += " (";
    // Details keep their insertion order and are joined with ", ". Keys are written raw and values
    // Go-quoted, e.g. {"invalid path", "/r"} gives (invalid path: "/r").
    for (size_t i = 0; i < err.Info().size(); ++i) {
      if (i > 0) text += ", ";
      text += err.Info()[i].first + ": " + gomodel::strconv::Quote(err.Info()[i].second);
    }
    text += ")";
  }
  // The cause decides the tail. The long form appends ':', a line feed and the cause's full text,
  // while the short form points to the log. With no cause both forms are identical.
  if (err.ConcreteError() != nullptr) {
    text += shortForm ? " (see log for details)" : ":\n" + err.ConcreteError()->Error();
  }
  return text;
}

}  // namespace

std::string_view KindName(ErrorKind kind) { return traitsOf(kind).name; }

std::optional<int> KindExitCode(ErrorKind kind) { return traitsOf(kind).exitCode; }

KindError::KindError(ErrorKind kind, std::string message, analyzerErrors::Error concrete,
                     ErrorInfo info)
    : kind_(kind),
      message_(std::move(message)),
      concrete_(std::move(concrete)),
      info_(std::move(info)) {}

std::string KindError::Error() const { return composeText(*this, false); }

std::string KindError::ShortError() const { return composeText(*this, true); }

// GetExitCode reads the same table as KindExitCode, so changing a code in traitsOf changes both.
std::optional<int> KindError::GetExitCode() const { return KindExitCode(kind_); }

// Returning the cause as the only child lets a generic walk over errors descend into kind errors;
// a null cause gives no children.
std::vector<analyzerErrors::Error> KindError::Unwrap() const {
  if (concrete_ == nullptr) return {};
  return {concrete_};
}

KindErrorPtr NewKindError(ErrorKind kind, std::string message, Error concrete, ErrorInfo info) {
  return std::make_shared<KindError>(kind, std::move(message), std::move(concrete),
                                     std::move(info));
}

// dynamic_cast yields nullptr both for any other error type and for a null err. The returned
// pointer is borrowed and is valid only while err's target lives.
const KindError* AsKindError(const Error& err) { return dynamic_cast<const KindError*>(err.get()); }

// The search is depth-first and stops at the first match. E.g. a join holding a wrapper around a
// panic whose cause is a timeout matches both kinds, as each layer's Unwrap is followed.
bool ContainsKind(const Error& err, ErrorKind kind) {
  if (err == nullptr) return false;
  if (const KindError* k = AsKindError(err); k != nullptr && k->Kind() == kind) return true;
  for (const Error& inner : err->Unwrap()) {
    if (ContainsKind(inner, kind)) return true;
  }
  return false;
}

}  // namespace quarlo::analyzerErrors
