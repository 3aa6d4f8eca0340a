// Saving the documents of the suppression commands.
#pragma once

#include <string>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/report/report.h"
#include "analyzer/suppression/suppression_file.h"

namespace quarlo::suppression {

// save writes document, encoded with two blanks of indentation and "<", ">"
// and "&" escaped, to path. A file is replaced whole through a temporary file
// beside it with permissions 0644, so that a failure leaves the old file or
// none but never a part; "-" writes it to standard output in one write, with
// standard output unmuted only for that write. A failure is returned.
analyzerErrors::Error save(const std::string& path, const SuppressionFile& document);

// save writes a report in its own key order, as above.
analyzerErrors::Error save(const std::string& path, const report::JsonReport& document);

}  // namespace quarlo::suppression
