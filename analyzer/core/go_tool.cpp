/*
 * Finds the go executable on PATH, runs its subcommands through base::process::RunCommand with
 * kToolTimeLimit and a cancellation token, and decodes their JSON output into goListModule
 * records. runGoList runs `go list -m -json` and picks the record whose Dir matches dir.
 * readGoModFile reads go.mod through `go mod edit -json` and fills a record from its Go and
 * Module.Path fields. Decoding accepts missing or null fields but rejects a field of the wrong
 * type. logGoEnvironment writes the output of `go env` to the common log.
 */
#include "analyzer/core/go_tool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>

#include "analyzer/analyzerErrors/kinds.h"
#include "analyzer/core/paths.h"
#include "analyzer/logger/logger.h"

namespace quarlo::core {
namespace {

using nlohmann::json;

// stat follows symbolic links, so a link to a regular executable counts, while a directory named
// go does not.
bool isExecutableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// stringField reads key of object into out; a missing key or null leaves out
// empty. False when the value has another type.
bool stringField(const json& object, const char* key, std::string& out) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// Same rules as stringField: a missing key or null leaves out unchanged, and another type gives
// false.
bool boolField(const json& object, const char* key, bool& out) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_boolean()) return false;
  out = it->get<bool>();
  return true;
}

// A single field of the wrong type rejects the whole record. Missing fields keep the record's
// defaults.
std::optional<goListModule> decodeGoListRecord(const json& value) {
  if (!value.is_object()) return std::nullopt;
  goListModule record;
  if (!stringField(value, "Path", record.Path) || !boolField(value, "Main", record.Main) ||
      !stringField(value, "Dir", record.Dir) ||
      !stringField(value, "GoVersion", record.GoVersion) ||
      !stringField(value, "GoMod", record.GoMod)) {
    return std::nullopt;
  }
  return record;
}

// nextJsonValue reads the next value of a stream of concatenated JSON values.
// False at the end of the stream or when the next value is malformed.
bool nextJsonValue(std::istringstream& stream, json& value, bool& malformed) {
  // Whitespace is skipped first, so blanks after the last value read as the end of the stream
  // rather than as a malformed value.
  stream >> std::ws;
  if (stream.peek() == std::char_traits<char>::eof()) return false;
  try {
    stream >> value;
  } catch (const json::exception&) {
    malformed = true;
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> lookGoPath() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  std::string entries = path;
  size_t start = 0;
  // Using <= visits an empty last entry after a trailing ':'. Empty and relative entries are
  // skipped, so for "/usr/bin::bin:/opt/go/bin" only /usr/bin/go and /opt/go/bin/go are tried.
  while (start <= entries.size()) {
    size_t end = entries.find(':', start);
    if (end == std::string::npos) end = entries.size();
    std::string dir = entries.substr(start, end - start);
    // After the last entry, start becomes size + 1, which ends the loop.
    start = end + 1;
    if (dir.empty() || dir.front() != '/') continue;
    std::string candidate = dir + "/go";
    if (isExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

CommandOutput runGo(const std::vector<std::string>& args, const std::string& dir,
                    const CancelToken& cancel) {
  // PATH is searched again on every call.
  std::optional<std::string> go = lookGoPath();
  if (!go) {
    CommandOutput missing;
    missing.error = analyzerErrors::NewError("the go command was not found in $PATH");
    return missing;
  }
  std::vector<std::string> argv{*go};
  argv.insert(argv.end(), args.begin(), args.end());
  return base::process::RunCommand(argv, dir, cancel, kToolTimeLimit);
}

std::optional<goListModule> runGoList(const std::string& dir, const CancelToken& cancel) {
  CommandOutput out = runGo({"list", "-m", "-json"}, dir, cancel);
  // Any failure of the command yields nullopt, and its error text is dropped.
  if (out.error) return std::nullopt;
  return decodeGoListOutput(out.stdoutText, dir);
}

std::optional<goListModule> decodeGoListOutput(std::string_view output, const std::string& dir) {
  std::istringstream stream{std::string(output)};
  json value;
  bool malformed = false;
  // The output is a series of objects placed one after another, not a JSON array. dir is compared
  // as a plain string with the absolutePath form of each Dir, so it must already be in that form.
  while (nextJsonValue(stream, value, malformed)) {
    std::optional<goListModule> record = decodeGoListRecord(value);
    // A badly typed record rejects the whole output, even if a later record would match. Malformed
    // JSON also ends the loop with nullopt.
    if (!record) return std::nullopt;
    std::optional<std::string> recordDir = absolutePath(record->Dir);
    if (recordDir && *recordDir == dir) return record;
  }
  return std::nullopt;
}

std::optional<goListModule> readGoModFile(const std::string& dir, const CancelToken& cancel) {
  std::string goModPath = dir + "/go.mod";
  CommandOutput out = runGo({"mod", "edit", "-json", goModPath}, dir, cancel);
  if (out.error) return std::nullopt;
  return decodeGoModEdit(out.stdoutText, dir, goModPath);
}

std::optional<goListModule> decodeGoModEdit(std::string_view output, const std::string& dir,
                                            const std::string& goModPath) {
  // Without exceptions, malformed input yields a discarded value, which is not an object.
  json value = json::parse(output, nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) return std::nullopt;
  // Main, Dir and GoMod come from the arguments rather than the output.
  goListModule record{.Path = "", .Main = true, .Dir = dir, .GoVersion = "", .GoMod = goModPath};
  if (!stringField(value, "Go", record.GoVersion)) return std::nullopt;
  auto module = value.find("Module");
  // A Module that is missing or not an object leaves Path empty. Only a Path of the wrong type
  // rejects the record.
  if (module != value.end() && module->is_object() && !stringField(*module, "Path", record.Path)) {
    return std::nullopt;
  }
  return record;
}

void logGoEnvironment(const std::string& dir, const CancelToken& cancel) {
  CommandOutput out = runGo({"env"}, dir, cancel);
  // A failure is only logged, never returned.
  if (out.error) {
    logger::CommonLogger().Info("go env: " + out.error->Error());
    return;
  }
  logger::CommonLogger().Info(out.stdoutText);
}

}  // namespace quarlo::core
