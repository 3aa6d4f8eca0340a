/*
 * Turns a parsed TOML tree into one ConfigModel level. A TableDecoder is made for each table
 * reached, carrying the dotted key path so far, and all of them share the single error of the
 * DecodedModel. The first failure is kept, and from then on every lookup finds nothing, so the
 * rest of the walk yields only absent values. Some keys are strict and fail on a wrong type;
 * others stay unset for later validation to explain. Any failure empties the whole model.
 */
#include "analyzer/config/decode.h"

#include <limits>
#include <string>

#include "analyzer/config/duration.h"
#include "analyzer/config/thread_count.h"
#include "analyzer/config/toml_tree.h"
#include "gomodel/strconv/quote.h"

namespace quarlo::config {
namespace {

using analyzerErrors::Error;
using analyzerErrors::NewError;

// TableDecoder walks one table and remembers the first failure, named by the key path.
class TableDecoder {
 public:
  TableDecoder(const toml::table& table, std::string prefix, Error& error)
      : table_(table), prefix_(std::move(prefix)), error_(error) {}

  const toml::node* find(std::string_view key) {
    // Once any failure is recorded, every key reads as absent, which also stops the nested
    // decoders that share the error.
    if (error_ != nullptr) return nullptr;
    KeyLookup found = FindKey(table_, key);
    if (found.error != nullptr) fail(key, found.error->Error());
    return found.node;
  }

  // Prefixes end with a dot, so "analyzers.golang." and "rules" give "analyzers.golang.rules".
  std::string path(std::string_view key) const { return prefix_ + std::string(key); }

  void fail(std::string_view key, const std::string& reason) {
    if (error_ != nullptr) return;
    // The message names the quoted path, as in the "analyzers.golang.rules" setting, followed by
    // the reason.
    error_ = NewError("the " + gomodel::strconv::Quote(path(key)) + " setting: " + reason);
  }

  void failConversion(std::string_view key, const toml::node& node, std::string_view want) {
    fail(key, "Cannot convert '" + std::string(TomlTypeName(node)) + "' to '" + std::string(want) +
                  "'.");
  }

  template <typename T>
  std::optional<T> strict(std::string_view key, std::string_view want) {
    const toml::node* node = find(key);
    if (node == nullptr) return std::nullopt;
    // value_exact yields only a value of exactly type T, so anything else fails as a conversion.
    if (auto value = node->value_exact<T>()) return value;
    failConversion(key, *node, want);
    return std::nullopt;
  }

  // lenientBool leaves a value of another type unset for validation to explain.
  std::optional<bool> lenientBool(std::string_view key) {
    const toml::node* node = find(key);
    return node == nullptr ? std::nullopt : node->value_exact<bool>();
  }

  Error& error() { return error_; }

 private:
  const toml::table& table_;
  std::string prefix_;
  Error& error_;
};

// decodeThreads takes a TOML integer, whose notation TOML itself fixes, or a
// string read the way the command line reads the flag.
std::optional<int> decodeThreads(TableDecoder& d) {
  constexpr std::string_view key = "analysis-threads";
  const toml::node* node = d.find(key);
  if (node == nullptr) return std::nullopt;
  std::optional<int64_t> value = node->value_exact<int64_t>();
  // A string goes through ParseThreadCount; if value is still empty, the key fails as a conversion
  // to integer.
  if (!value && node->is_string()) value = ParseThreadCount(node->as_string()->get());
  if (!value) {
    d.failConversion(key, *node, "integer");
    return std::nullopt;
  }
  // The int64 must fit an int: 3000000000 is reported as out of range.
  if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
    d.fail(key, "the value " + std::to_string(*value) + " is out of range");
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

// decodeTimeout takes a duration string, or an integer as nanoseconds; any
// other value stays unset so that validation names the expected form.
std::optional<std::chrono::nanoseconds> decodeTimeout(TableDecoder& d) {
  const toml::node* node = d.find("file-analysis-timeout");
  if (node == nullptr) return std::nullopt;
  // An integer counts as nanoseconds, so 5000000000 is five seconds.
  if (auto ns = node->value_exact<int64_t>()) return std::chrono::nanoseconds(*ns);
  if (auto text = node->value_exact<std::string>()) return ParseDuration(*text);
  // Any other type leaves the timeout unset, with no failure recorded.
  return std::nullopt;
}

std::optional<std::vector<std::string>> decodeStrings(TableDecoder& d, std::string_view key,
                                                      const toml::node& node) {
  const toml::array* array = node.as_array();
  if (array == nullptr) {
    d.failConversion(key, node, "array");
    return std::nullopt;
  }
  std::vector<std::string> values;
  // The first element that is not a string fails the whole key, and the failure names that
  // element's type.
  for (const auto& element : *array) {
    auto text = element.value_exact<std::string>();
    if (!text) {
      d.failConversion(key, element, "string");
      return std::nullopt;
    }
    values.push_back(std::move(*text));
  }
  return values;
}

std::optional<SliceWithMergeTypeChoise> decodeSlice(TableDecoder& d, std::string_view key) {
  const toml::node* node = d.find(key);
  if (node == nullptr) return std::nullopt;
  SliceWithMergeTypeChoise slice;
  // A plain array becomes the override list and is marked as converted.
  if (node->is_array()) {
    slice.Override = decodeStrings(d, key, *node);
    slice.WasImplicityConverted = true;
    // The shared error can only come from this key at this point, since find returned nothing if
    // an earlier failure was already set.
    return d.error() == nullptr ? std::optional(slice) : std::nullopt;
  }
  const toml::table* table = node->as_table();
  if (table == nullptr) {
    d.failConversion(key, *node, "array");
    return std::nullopt;
  }
  // The inner prefix makes failures name paths such as "analyzers.golang.rules.append".
  TableDecoder inner(*table, d.path(key) + ".", d.error());
  if (const toml::node* append = inner.find("append")) {
    slice.Append = decodeStrings(inner, "append", *append);
  }
  if (const toml::node* override = inner.find("override")) {
    slice.Override = decodeStrings(inner, "override", *override);
  }
  // A table with both lists keeps both; a table with neither reads as unset, with no failure.
  if (d.error() != nullptr || (!slice.Append && !slice.Override)) return std::nullopt;
  return slice;
}

std::optional<SourceTreeRoot> decodeSourceTreeRoot(TableDecoder& d) {
  constexpr std::string_view key = "source-tree-root";
  const toml::node* node = d.find(key);
  // A source-tree-root that is not a table is ignored, with no failure.
  if (node == nullptr || !node->is_table()) return std::nullopt;
  TableDecoder inner(*node->as_table(), d.path(key) + ".", d.error());
  SourceTreeRoot root;
  root.Path = inner.strict<std::string>("path", "string");
  root.UseProjectDir = inner.strict<bool>("use-project-directory", "boolean");
  if (d.error() != nullptr) return std::nullopt;
  return root;
}

AnalyzerSettings decodeAnalyzer(TableDecoder& d) {
  // Keys are read in this order, so the order decides which failure is reported when several keys
  // are wrong.
  AnalyzerSettings settings;
  settings.Rules = decodeSlice(d, "rules");
  settings.AnalysisPaths = decodeSlice(d, "analysis-paths");
  settings.SuppressFiles = decodeSlice(d, "suppress-files");
  settings.Fails = decodeSlice(d, "fails");
  settings.AnnotationFiles = decodeSlice(d, "annotation-files");
  settings.SourceTreeRoot = decodeSourceTreeRoot(d);
  settings.AnalysisThreads = decodeThreads(d);
  settings.NoNoise = d.lenientBool("no-noise");
  settings.SecurityRelatedIssues = d.lenientBool("security-related-issues");
  settings.KeepIntermediateFiles = d.lenientBool("keep-intermediate-files");
  settings.AnalysisTimeout = decodeTimeout(d);
  return settings;
}

const toml::table* subTable(TableDecoder& d, std::string_view key) {
  const toml::node* node = d.find(key);
  if (node == nullptr) return nullptr;
  // A non-table records a failure, and as_table then yields null, so the caller treats the key as
  // absent.
  if (!node->is_table()) d.failConversion(key, *node, "table");
  return node->as_table();
}

std::optional<AnalyzerSettings> decodeAnalyzerSection(TableDecoder& analyzers,
                                                      std::string_view key) {
  const toml::table* table = subTable(analyzers, key);
  if (table == nullptr) return std::nullopt;
  // The prefix is "analyzers.all." or "analyzers.golang.".
  TableDecoder d(*table, analyzers.path(key) + ".", analyzers.error());
  return decodeAnalyzer(d);
}

}  // namespace

DecodedModel DecodeConfigModel(const toml::table& tree) {
  DecodedModel result;
  // An empty prefix names top-level keys bare, as in "version".
  TableDecoder top(tree, "", result.error);
  CommonSettings& common = result.model.CommonSettings;
  common.Version = top.strict<int64_t>("version", "integer");
  common.IgnoreUserSettings = top.strict<bool>("ignore-user-settings", "boolean");
  common.WorkingDirectory = top.strict<std::string>("working-directory", "string");
  common.CheckForNewVersion = top.strict<bool>("check-for-new-version", "boolean");
  if (const toml::table* analyzers = subTable(top, "analyzers")) {
    TableDecoder d(*analyzers, "analyzers.", result.error);
    result.model.Analyzers.All = decodeAnalyzerSection(d, "all");
    result.model.Analyzers.Golang = decodeAnalyzerSection(d, "golang");
  }
  // On any failure the partly filled model is cleared, so the caller gets the error together with
  // an empty level.
  if (result.error != nullptr) result.model = ConfigModel{};
  return result;
}

}  // namespace quarlo::config
