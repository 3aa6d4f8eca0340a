/*
 * Maps a name to its Format by exact, case-sensitive comparison; any other text yields nullopt.
 */
#include "analyzer/convert/format.h"

namespace quarlo::convert {

std::optional<Format> ParseFormat(std::string_view name) {
  if (name == "text") return Format::kText;
  if (name == "sarif") return Format::kSarif;
  if (name == "html") return Format::kHtml;
  return std::nullopt;
}

}  // namespace quarlo::convert
