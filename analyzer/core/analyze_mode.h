// The analyze mode from parsed flags to an exit code: settings, log, the
// guarded analysis run and its closing lines.
#pragma once

#include <vector>

#include "analyzer/config/analysis_flags.h"
#include "analyzer/config/config.h"
#include "analyzer/core/load_modules.h"
#include "analyzer/core/run_analysis.h"

namespace quarlo::core {

// AnalyzeModeOptions says where the rules and the front end of a run come from;
// the defaults are the registry's rules and the front end beside the executable.
struct AnalyzeModeOptions {
  std::vector<config::RuleInfo> catalog;  // the rule catalogue, in registry order
  // Makes the run's rules once the settings exist; empty: the enabled registry rules.
  std::function<RuleSource(const config::Config&)> rules;
  // How much Go source the front end loads at a time (tests make it small).
  int64_t partBytes = kFrontendPartBytes;
  // Whether the run uses the result cache (the product's runs do; tests
  // that drive the mode in their own process do not).
  bool useResultCache = false;
};

// RunAnalyzeMode diverts standard output for "-o -", builds the settings,
// opens the log, runs the analysis with a guard against unexpected failures,
// prints the closing lines and returns the exit code. With
// keep-intermediate-files the log path is the last line it prints.
int RunAnalyzeMode(const config::AnalysisCliFlags& flags, const AnalyzeModeOptions& options);

}  // namespace quarlo::core
