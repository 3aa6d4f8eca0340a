#include "analyzer/core/load_modules.h"

namespace quarlo::core {

moduleLoader frontendLoader(std::string frontendPath,
                            const gomodel::frontendRunner::CancelToken& cancel) {
  return [frontendPath = std::move(frontendPath), &cancel](
             const std::string& moduleDir, const gomodel::frontendRunner::LogLineFunc& onLogLine) {
    return gomodel::frontendRunner::LoadModuleParts(frontendPath, moduleDir, kFrontendPartBytes,
                                                    cancel, onLogLine);
  };
}

}  // namespace quarlo::core
