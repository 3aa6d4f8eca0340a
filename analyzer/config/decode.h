// Decoding a settings tree into a ConfigModel.
#pragma once

#include <toml++/toml.h>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/config/config_model.h"

namespace quarlo::config {

// DecodedModel is the outcome of DecodeConfigModel.
struct DecodedModel {
  ConfigModel model;
  analyzerErrors::Error error;
};

// DecodeConfigModel reads the known keys of tree, ignoring letter case and
// unknown keys. A plain array becomes an override list marked as converted.
// Values of the wrong type fail the decoding, except where validation
// explains the expected form with examples (`source-tree-root`, the three
// switches and `file-analysis-timeout`): those are left unset instead.
DecodedModel DecodeConfigModel(const toml::table& tree);

}  // namespace quarlo::config
