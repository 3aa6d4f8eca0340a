// Error values: every failure that crosses a subsystem is returned as an Error,
// never thrown. An empty Error means success.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quarlo::base::errors {

class ErrorValue;

// Error is a shared, immutable error value; nullptr means "no error".
using Error = std::shared_ptr<const ErrorValue>;

// ErrorValue is the interface of every error, like Go's error interface.
class ErrorValue {
 public:
  virtual ~ErrorValue() = default;

  // Error returns the full text of the error.
  virtual std::string Error() const = 0;

  // Unwrap returns the errors this one wraps, in order: the underlying error of
  // a wrapped error, or the members of a composite. Empty when there are none.
  virtual std::vector<errors::Error> Unwrap() const { return {}; }
};

// NewError returns a plain error whose text is text (Go's errors.New).
Error NewError(std::string text);

// WrapError returns an error whose text is prefix followed by the text of cause
// and which unwraps to cause (Go's fmt.Errorf("prefix%w", cause)).
Error WrapError(std::string prefix, Error cause);

// JoinErrors combines errors into one composite; nullptr members are dropped.
// Returns nullptr when nothing remains. The text is the members' texts, one per line.
Error JoinErrors(std::vector<Error> errors);

// IsComposite reports whether err was made by JoinErrors.
bool IsComposite(const Error& err);

}  // namespace quarlo::base::errors
