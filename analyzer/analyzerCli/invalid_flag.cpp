/*
 * Wraps a rejection text in a shared InvalidFlag so it can be passed on as a generic error.
 */
#include "analyzer/analyzerCli/invalid_flag.h"

#include <memory>

namespace quarlo::analyzerCli {

analyzerErrors::Error NewInvalidFlag(std::string errorMsg) {
  return std::make_shared<InvalidFlag>(std::move(errorMsg));
}

}  // namespace quarlo::analyzerCli
