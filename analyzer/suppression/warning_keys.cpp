/*
 * Builds the SuppressedWarning keys that match warnings against a suppress file. Keys come from
 * analyzer diagnostics or from report JSON warnings, and both are built from the first position's
 * three line hashes, the file's base name, the code and the corrected message. Both list functions
 * group the warnings' indices under their keys.
 */
#include "analyzer/suppression/warning_keys.h"

#include "analyzer/suppression/path_names.h"

namespace quarlo::suppression {
namespace {

// fileBaseName is the name a key compares: the file's base name alone, so
// that a warning keeps its key when its directory moves.
std::string fileBaseName(std::string_view path) { return std::string(BaseName(path)); }

}  // namespace

std::optional<SuppressedWarning> diagnosticKey(const analysis::Diagnostic& d) {
  // Exclusion is checked first; a diagnostic without positions has no hashes to key on.
  if (isExcludedCode(d.Rule) || d.Positions.empty()) return std::nullopt;
  const analysis::Position& first = d.Positions.front();
  // Only the first position counts. Unsigned hashes become signed, e.g. 0xFFFFFFFF becomes -1,
  // matching what the report stores.
  return SuppressedWarning{report::SignedLineHash(first.CurLineHash),
                           report::SignedLineHash(first.NextLineHash),
                           report::SignedLineHash(first.PrevLineHash),
                           d.Rule,
                           fileBaseName(first.File),
                           correctWarningMessage(d.Message)};
}

WarningsByKey diagsToSuppressedWarnings(const std::vector<analysis::Diagnostic>& diagnostics) {
  WarningsByKey byKey;
  for (size_t i = 0; i < diagnostics.size(); ++i) {
    if (std::optional<SuppressedWarning> key = diagnosticKey(diagnostics[i])) {
      // Indices are pushed as the loop rises, so each list is in ascending order; equal keys share
      // one list.
      byKey[std::move(*key)].push_back(i);
    }
  }
  return byKey;
}

JsonKey jsonWarningKey(const report::JsonWarning& w) {
  // Exclusion is decided before any completeness check, so an excluded code without positions
  // counts as excluded, not skipped.
  if (isExcludedCode(w.code)) return {JsonKey::Outcome::kExcluded, {}};
  if (!w.positions || w.positions->empty() || w.code.empty() || w.message.empty()) return {};
  const report::JsonWarningPosition& first = w.positions->front();
  const report::JsonNavigationInfo& nav = first.navigation;
  // The report's navigation hashes are already the signed numbers, so they are used as they are.
  if (first.file.empty() || !nav.previousLine || !nav.currentLine || !nav.nextLine) return {};
  return {JsonKey::Outcome::kKey,
          {*nav.currentLine, *nav.nextLine, *nav.previousLine, w.code, fileBaseName(first.file),
           correctWarningMessage(w.message)}};
}

JsonWarningKeys jsonWarningsToSuppressedWarnings(const std::vector<report::JsonWarning>& warnings) {
  JsonWarningKeys keys;
  for (size_t i = 0; i < warnings.size(); ++i) {
    JsonKey key = jsonWarningKey(warnings[i]);
    switch (key.outcome) {
      case JsonKey::Outcome::kKey:
        keys.byKey[std::move(key.key)].push_back(i);
        break;
      case JsonKey::Outcome::kSkipped:
        ++keys.skipped;
        break;
      case JsonKey::Outcome::kExcluded:
        ++keys.excluded;
        break;
    }
  }
  return keys;
}

}  // namespace quarlo::suppression
