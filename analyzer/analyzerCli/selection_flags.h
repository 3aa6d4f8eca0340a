// Validation of the rule and failure selections given by --rules and --fails.
#pragma once

#include <string>
#include <vector>

#include "analyzer/analyzerErrors/kinds.h"

namespace quarlo::analyzerCli {

// ValidateRulesFlag checks entries of the form IDENTITY=STATE, where IDENTITY
// is a registered rule code, a range of codes joined by "-", or one of the
// groups ALL, GA and OWASP. The state is left to the settings layer.
analyzerErrors::Error ValidateRulesFlag(const std::vector<std::string>& entries);

// ValidateFailsFlag checks entries of the form IDENTITY=STATE, where IDENTITY
// is ALL, a failure code V081 to V089, or a range of two such codes.
analyzerErrors::Error ValidateFailsFlag(const std::vector<std::string>& entries);

}  // namespace quarlo::analyzerCli
