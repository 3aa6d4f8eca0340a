// Why a project without any go.mod below it has nothing to analyze, said to
// the user, who otherwise sees only "0 file(s)".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/process/cancel_token.h"

namespace quarlo::core {

// enclosingModule is a module whose directory lies above the project
// directory, so that the project is a part of it.
struct enclosingModule {
  std::string dir;    // the module directory
  std::string goMod;  // its go.mod file
  std::string path;   // the module path its go.mod declares; empty when unknown
};

// findEnclosingGoMod returns the nearest directory strictly above dir (an
// absolute, clean path) that holds a go.mod file, as the go command looks for
// the module of a directory, with only dir and goMod filled in; nothing when
// there is none up to the root.
std::optional<enclosingModule> findEnclosingGoMod(const std::string& dir);

// noModulesNotice explains why nothing below projectDir can be analyzed:
// either no go.mod exists there at all, or projectDir lies inside module and
// program (the analyzer's command name) would analyze it given the module's
// directory. The text has no final line feed.
std::string noModulesNotice(const std::string& projectDir,
                            const std::optional<enclosingModule>& module, std::string_view program);

// shellWord quotes word for a POSIX shell when it holds anything but letters,
// digits and the punctuation that shells leave alone.
std::string shellWord(std::string_view word);

// explainNoModules looks for the module that encloses projectDir, reads its
// module path, and logs the notice; it prints it too when print is set.
void explainNoModules(const std::string& projectDir, bool print,
                      const base::process::CancelToken& cancel);

}  // namespace quarlo::core
