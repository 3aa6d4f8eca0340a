// A fuzz target for the settings file that a cloned repository brings: its
// text goes the way of the project level (parsed, pruned, decoded, validated,
// normalised, merged over the defaults, built into the final Config) and,
// since the same file may serve as the user level, the user level's way too.
// Beyond "no crash" it checks that
//   - a text the parser refuses gets an error naming the file and a line;
//   - every error of a refused level names the file it came from;
//   - an accepted level gives a Config with every catalogued rule, at least
//     one worker, only the two path modes with compiled patterns, and the
//     files and the source-tree root it names resolved to absolute paths.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analyzer/config/build_config.h"
#include "analyzer/config/config.h"
#include "analyzer/config/config_model.h"
#include "analyzer/config/merge.h"
#include "analyzer/config/preprocess.h"
#include "analyzer/config/toml_tree.h"
#include "analyzer/pathutil/clean.h"

namespace {

using namespace quarlo::config;

// The project never exists: nothing is read besides the fuzz input.
constexpr std::string_view kProjectDir = "/nonexistent/fuzz/project";
constexpr std::string_view kSettingsPath = "/nonexistent/fuzz/project/quarlo-settings.toml";

void require(bool condition) {
  if (!condition) std::abort();
}

std::vector<RuleInfo> catalog() {
  std::vector<RuleInfo> rules;
  for (int i = 1; i <= 40; ++i) {
    rules.push_back({"V80" + std::string(i < 10 ? "0" : "") + std::to_string(i), "GA"});
  }
  rules.push_back({"V5901", "OWASP"});
  return rules;
}

void checkConfig(const Config& config, const std::vector<RuleInfo>& rules) {
  require(config.Rules.size() == rules.size());
  for (const RuleInfo& rule : rules) require(config.Rules.contains(rule.Name));
  require(config.AnalysisThreads >= 1);
  for (const AnalysisPath& path : config.AnalysisPaths) {
    require(path.Mode == "analyze" || path.Mode == "skip-analysis");
    require(path.Pattern != nullptr && path.Pattern->ok());
  }
  for (const auto* files : {&config.SuppressFiles, &config.AnnotationFiles}) {
    for (const std::string& file : *files) require(quarlo::pathutil::IsAbsPath(file));
  }
  require(config.SourceTreeRoot.empty() || quarlo::pathutil::IsAbsPath(config.SourceTreeRoot));
}

void runLevel(const toml::table& tree, std::string_view level) {
  const std::string path(kSettingsPath);
  const std::string projectDir(kProjectDir);
  PreprocessedLevel pre = PreprocessLevel(tree, {level, path, projectDir}, projectDir);
  if (!pre.errors.empty()) {
    for (const auto& err : pre.errors) {
      require(err != nullptr && err->Error().find(path) != std::string::npos);
    }
    return;
  }
  PreprocessedLevel defaults =
      PreprocessModel(DefaultConfigModel(), toml::table{}, {kDefaultLevel, "", "."}, projectDir);
  require(defaults.errors.empty());
  ConfigModel merged = std::move(defaults.model);
  MergeLevel(merged, pre.model);
  static const std::vector<RuleInfo> rules = catalog();
  Config config;
  if (auto err = BuildConfig(merged, rules, projectDir, config)) {
    require(!err->Error().empty());
    return;
  }
  for (const auto& err : FinalChecks(config)) require(err != nullptr && !err->Error().empty());
  checkConfig(config, rules);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TomlTree tree = ParseTomlText(text, std::string(kSettingsPath));
  if (tree.error != nullptr) {
    const std::string message = tree.error->Error();
    require(message.find(kSettingsPath) != std::string::npos);
    require(message.find(" line ") != std::string::npos ||
            message.find("larger than") != std::string::npos);
    return 0;
  }
  runLevel(tree.table, kProjectLevel);
  runLevel(tree.table, kUserLevel);
  return 0;
}
