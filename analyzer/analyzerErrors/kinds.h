// The fixed set of error kinds that reach the user, with their texts and exit codes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/errors/error.h"

namespace quarlo::analyzerErrors {

// Above the log, the analyzer names every error through this namespace: the
// plain values of base/errors, and the kinds below, which are such values too.
using base::errors::Error;
using base::errors::ErrorValue;
using base::errors::IsComposite;
using base::errors::JoinErrors;
using base::errors::NewError;
using base::errors::WrapError;

// ErrorKind names one kind of user-facing failure.
enum class ErrorKind {
  AllRulesDisabled,
  ConfigValidationError,
  ConfigProcessingError,
  ConfigLoadingError,
  ConfigMergeError,
  ConfigExtensionError,
  OutputPathError,
  GoIsNotInPathError,
  AnalyzerPanicError,
  NoFilesToAnalyzeError,
  PartialAnalysisError,
  TimeoutAnalysisError,
  Suppression_DefaultPathDefindingError,
  Suppression_ReadingOrDecodingFileError,
  Suppression_SaveFileError,
};

// KindName returns the kind's name as it appears in logs, e.g. "OutputPathError".
std::string_view KindName(ErrorKind kind);

// KindExitCode returns the exit code that errors of kind stand for; none for
// the Config* kinds, which the entry point maps to 2 as a group.
std::optional<int> KindExitCode(ErrorKind kind);

// ErrorInfo holds the key/value details of a kind error, in insertion order.
using ErrorInfo = std::vector<std::pair<std::string, std::string>>;

// KindError is an error of one of the fixed kinds: a message, an optional
// underlying error and optional details.
class KindError : public ErrorValue {
 public:
  KindError(ErrorKind kind, std::string message, analyzerErrors::Error concrete = nullptr,
            ErrorInfo info = {});

  ErrorKind Kind() const { return kind_; }
  const std::string& Message() const { return message_; }
  const analyzerErrors::Error& ConcreteError() const { return concrete_; }
  const ErrorInfo& Info() const { return info_; }

  // Error returns the long text: message, details, and the underlying error's text.
  std::string Error() const override;
  // ShortError returns the short text, which refers to the log instead of the underlying error.
  std::string ShortError() const;
  // GetExitCode returns the kind's exit code; none for the Config* kinds.
  std::optional<int> GetExitCode() const;

  std::vector<analyzerErrors::Error> Unwrap() const override;

 private:
  ErrorKind kind_;
  std::string message_;
  analyzerErrors::Error concrete_;
  ErrorInfo info_;
};

using KindErrorPtr = std::shared_ptr<const KindError>;

// ConfigError is a settings failure; settings layers hand them around in lists.
using ConfigError = KindErrorPtr;
using ConfigErrors = std::vector<ConfigError>;

// SuppressionError is a failure of the suppress and filter-suppressed commands.
using SuppressionError = KindErrorPtr;

// NewKindError builds a kind error.
KindErrorPtr NewKindError(ErrorKind kind, std::string message, Error concrete = nullptr,
                          ErrorInfo info = {});

// AsKindError returns err as a kind error, or nullptr when it is another error.
const KindError* AsKindError(const Error& err);

// ContainsKind reports whether err, or any error reachable from it through
// underlying errors and composite members (depth-first, in order), is of kind.
bool ContainsKind(const Error& err, ErrorKind kind);

}  // namespace quarlo::analyzerErrors
