// Merging a configuration level into the settings accumulated from the
// weaker levels.
#pragma once

#include "analyzer/config/config_model.h"

namespace quarlo::config {

// MergeLevel lays level over accumulated: every value the level sets wins,
// `source-tree-root` merges key by key, and an array setting that the level
// appends to is added to the end of the accumulated list. Afterwards every
// array setting of accumulated is a full override list.
void MergeLevel(ConfigModel& accumulated, const ConfigModel& level);

}  // namespace quarlo::config
