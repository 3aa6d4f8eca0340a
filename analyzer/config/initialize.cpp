#include "analyzer/config/initialize.h"

#include <memory>

#include "analyzer/config/build_config.h"
#include "analyzer/config/settings_levels.h"

namespace quarlo::config {

analyzerErrors::ConfigErrors Initialize(const std::vector<RuleInfo>& catalog,
                                        const AnalysisCliFlags& flags) {
  MergedSettings merged = LoadSettingsLevels(flags);
  if (!merged.errors.empty()) return merged.errors;

  Config config;
  if (auto err = BuildConfig(merged.model, catalog, flags.AnalysisIO.AnalysisTarget, config)) {
    return {err};
  }
  // From here on the record exists even when a later step fails, so that the
  // entry point can still read the keep-intermediate-files switch from it.
  analyzerErrors::ConfigErrors errors;
  if (auto err = ApplyCliFlags(flags, catalog, config)) {
    errors.push_back(err);
  } else {
    errors = FinalChecks(config);
  }
  SetConfig(std::make_unique<Config>(std::move(config)));
  return errors;
}

}  // namespace quarlo::config
