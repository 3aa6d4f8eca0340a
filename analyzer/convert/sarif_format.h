// The SARIF 2.1.0 form of a report, for code-scanning services.
#pragma once

#include <string>
#include <string_view>

#include "analyzer/report/report.h"

namespace quarlo::convert {

// SarifTool names the tool in the log.
struct SarifTool {
  std::string_view name;
  std::string_view version;
};

// RenderSarif returns a SARIF 2.1.0 log with one run: the tool with every
// catalogued rule and the fail records as rule descriptors, and one result
// per warning in report order. Paths below workingDir become URIs relative to
// the base id SRCROOT (the working directory), paths with the source-tree
// root marker URIs relative to SOURCE_TREE_ROOT, other absolute paths file
// URIs. The primary position's line hashes give the partial fingerprint
// "primaryLocationLineHash", numbered among the results with the same rule
// and hashes so that equal lines stay apart.
std::string RenderSarif(const report::JsonReport& report, std::string_view workingDir,
                        const SarifTool& tool);

// SarifLevel maps a warning to the SARIF level: level 1 and fail records are
// "error", level 2 "warning", level 3 "note"; any other level is "warning",
// so that nothing unexpected is played down.
std::string_view SarifLevel(const report::JsonWarning& warning);

// PercentEncodePath writes a path as the path part of a URI: every byte but
// the unreserved characters and "/" as %XX.
std::string PercentEncodePath(std::string_view path);

}  // namespace quarlo::convert
