// InvalidFlag: the error most flag validators return.
#pragma once

#include <string>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::analyzerCli {

// InvalidFlag is a rejected flag value; its text is ErrorMsg unchanged, which
// may be empty for entries that do not even have the expected shape.
class InvalidFlag : public analyzerErrors::ErrorValue {
 public:
  explicit InvalidFlag(std::string errorMsg) : ErrorMsg(std::move(errorMsg)) {}
  std::string Error() const override { return ErrorMsg; }

  const std::string ErrorMsg;
};

// NewInvalidFlag returns an InvalidFlag with the text errorMsg.
analyzerErrors::Error NewInvalidFlag(std::string errorMsg);

}  // namespace quarlo::analyzerCli
