// The settings of a run that change what its result holds, as one text for
// the result cache's key.
#pragma once

#include <string>

#include "analyzer/config/config.h"

namespace quarlo::cache {

// SettingsText writes, one per line, every setting that changes which files
// are analysed or what the rules report for them before suppression: the
// rule and failure selections, the path selections, the time limit, the
// project root, generated files, the security settings and the contents of
// the annotation files. Settings applied after the cache (suppress files,
// no-noise, the source-tree root, the report path, threads, the IDE mode)
// are left out, so that changing them reuses the result.
std::string SettingsText(const config::Config& config);

}  // namespace quarlo::cache
