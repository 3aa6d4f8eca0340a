// The keys by which suppress files recognise the warnings of a run or a report.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analysis/diagnostic.h"
#include "analyzer/report/report.h"
#include "analyzer/suppression/suppressed_warning.h"

namespace quarlo::suppression {

// WarningsByKey maps a key to the indices, in ascending order, of the
// warnings of one list that have it.
using WarningsByKey = std::map<SuppressedWarning, std::vector<size_t>>;

// diagnosticKey returns the key of d, or nothing for a diagnostic of an
// excluded code or without positions. The first position gives the three
// line hashes, taken as the signed 32-bit numbers the report holds, and the
// file name.
std::optional<SuppressedWarning> diagnosticKey(const analysis::Diagnostic& d);

// diagsToSuppressedWarnings maps the keys of diagnostics to their indices;
// diagnostics without a key are left out.
WarningsByKey diagsToSuppressedWarnings(const std::vector<analysis::Diagnostic>& diagnostics);

// JsonKey is the key of a warning of a report, or why it has none.
struct JsonKey {
  enum class Outcome { kKey, kSkipped, kExcluded };
  Outcome outcome = Outcome::kSkipped;
  SuppressedWarning key;  // set for kKey
};

// jsonWarningKey returns the key of w. A warning of an excluded code is
// excluded; one without a position, a code or a message, or whose first
// position lacks its file or one of its three line hashes, is skipped.
JsonKey jsonWarningKey(const report::JsonWarning& w);

// JsonWarningKeys is the outcome of jsonWarningsToSuppressedWarnings.
struct JsonWarningKeys {
  WarningsByKey byKey;
  size_t skipped = 0;
  size_t excluded = 0;
};

// jsonWarningsToSuppressedWarnings maps the keys of warnings to their indices
// and counts the warnings that got none.
JsonWarningKeys jsonWarningsToSuppressedWarnings(const std::vector<report::JsonWarning>& warnings);

}  // namespace quarlo::suppression
