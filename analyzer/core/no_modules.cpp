/*
 * Builds the message shown when a project directory holds no Go module to analyze.
 * explainNoModules makes the directory absolute and walks upward with findEnclosingGoMod and
 * parentDir to the nearest ancestor that holds a regular go.mod file. It reads that module's path
 * and passes everything to noModulesNotice. The notice either says that no go.mod exists, or
 * suggests a command that analyzes the enclosing module's directory, narrowed by a -P selection
 * when selectionOf can express the project directory. shellWord quotes each word of that command.
 */
#include "analyzer/core/no_modules.h"

#include <sys/stat.h>

#include "analyzer/core/go_tool.h"
#include "analyzer/core/paths.h"
#include "analyzer/core/runner.h"
#include "analyzer/logger/logger.h"
#include "analyzer/pathutil/clean.h"

namespace quarlo::core {
namespace {

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// parentDir is the directory that holds dir, or nothing for the root.
std::optional<std::string> parentDir(const std::string& dir) {
  if (dir == "/" || dir.empty()) return std::nullopt;
  // For /a/b the last slash is at 2, so the parent is /a. For /a it is at 0, so the parent is /. A
  // name with no slash gets no parent.
  size_t slash = dir.rfind('/');
  if (slash == std::string::npos) return std::nullopt;
  return slash == 0 ? "/" : dir.substr(0, slash);
}

// selectionOf is the analysis-paths value that keeps only the files below
// dir, or nothing when dir holds a character that the value would read as
// a separator or a wildcard.
std::optional<std::string> selectionOf(const std::string& dir) {
  if (dir.find_first_of(",=*?") != std::string::npos) return std::nullopt;
  return "skip-analysis=*,analyze=" + dir;
}

}  // namespace

std::optional<enclosingModule> findEnclosingGoMod(const std::string& dir) {
  // The search starts at the parent, so dir's own go.mod is never found. It ends after trying /,
  // whose parentDir is nothing.
  for (std::optional<std::string> up = parentDir(dir); up; up = parentDir(*up)) {
    std::string goMod = pathutil::JoinPath(*up, "go.mod");
    if (isRegularFile(goMod)) return enclosingModule{*up, goMod, ""};
  }
  return std::nullopt;
}

std::string shellWord(std::string_view word) {
  constexpr std::string_view kPlain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-+./:,=@%";
  // An empty word is quoted as '' so that it still stands as one argument.
  if (!word.empty() && word.find_first_not_of(kPlain) == std::string_view::npos) {
    return std::string(word);
  }
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'') {
      // A quote cannot appear inside single quotes, so close the quoting, add an escaped quote and
      // reopen it: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string noModulesNotice(const std::string& projectDir,
                            const std::optional<enclosingModule>& module,
                            std::string_view program) {
  if (!module) {
    return "Nothing to analyze: no go.mod file was found in " + projectDir +
           " or in any directory below it. The analyzer works on Go modules: give it the "
           "directory of a go.mod file, or a directory above several of them.";
  }
  std::string name = module->path.empty() ? "a Go module" : "the Go module " + module->path;
  std::string text = "Nothing to analyze: " + projectDir + " lies inside " + name +
                     ", whose go.mod file is " + module->goMod +
                     ", and a module is analyzed from its own directory. To analyze ";
  std::string command = std::string(program) + " analyze " + shellWord(module->dir);
  // For a directory such as /m/a,b there is no selection, and the command analyzes the whole
  // module instead.
  if (std::optional<std::string> selection = selectionOf(projectDir)) {
    text += "the files below " + projectDir + ", run:\n  ";
    return text + command + " -P " + shellWord(*selection);
  }
  return text + "the module, run:\n  " + command;
}

void explainNoModules(const std::string& projectDir, bool print,
                      const base::process::CancelToken& cancel) {
  // Falls back to the given string when it cannot be made absolute, as when it is empty or getcwd
  // fails.
  std::string dir = absolutePath(projectDir).value_or(projectDir);
  std::optional<enclosingModule> module = findEnclosingGoMod(dir);
  if (module) {
    // When the go.mod cannot be read, path stays empty and the notice says "a Go module".
    if (std::optional<goListModule> record = readGoModFile(module->dir, cancel)) {
      module->path = record->Path;
    }
  }
  std::string notice = noModulesNotice(dir, module, executableName());
  if (print) logger::PrintStdout(notice + "\n");
  logger::CommonLogger().Info(notice);
}

}  // namespace quarlo::core
