/*
 * Builds the moduleLoader that loads a module by running the front end executable through
 * LoadModuleParts, with function bodies kept encoded when the model is read.
 */
#include "analyzer/core/load_modules.h"

namespace quarlo::core {

gomodel::snapshot::ReadOptions ModelReadOptions() {
  gomodel::snapshot::ReadOptions options;
  options.KeepBodiesEncoded = true;
  return options;
}

moduleLoader frontendLoader(std::string frontendPath,
                            const gomodel::frontendRunner::CancelToken& cancel, int64_t partBytes,
                            std::map<std::string, std::vector<std::string>> only) {
  // cancel is captured by reference, so the token must outlive every call of the returned loader.
  // The path and the only map are moved in.
  return [frontendPath = std::move(frontendPath), &cancel, partBytes, only = std::move(only)](
             const std::string& moduleDir, const gomodel::frontendRunner::LogLineFunc& onLogLine,
             const gomodel::frontendRunner::PartFunc& onPart) {
    // A module listed in only passes its vector as the selection, and any other module passes
    // nullptr.
    auto selected = only.find(moduleDir);
    return gomodel::frontendRunner::LoadModuleParts(
        frontendPath, moduleDir, partBytes, cancel, onLogLine, onPart,
        selected == only.end() ? nullptr : &selected->second, ModelReadOptions());
  };
}

}  // namespace quarlo::core
