#include "analyzer/config/config.h"

#include <utility>

namespace quarlo::config {
namespace {

// The record is written once on the main thread before any worker starts and
// read-only afterwards, so no lock guards it.
std::unique_ptr<Config>& processConfig() {
  static std::unique_ptr<Config> config;
  return config;
}

}  // namespace

const Config* GetConfig() { return processConfig().get(); }

void SetConfig(std::unique_ptr<Config> config) { processConfig() = std::move(config); }

void SetAnalysisOutput(std::string path) {
  if (processConfig() != nullptr) processConfig()->AnalysisOutput = std::move(path);
}

void ResetConfigForTesting() { processConfig().reset(); }

}  // namespace quarlo::config
