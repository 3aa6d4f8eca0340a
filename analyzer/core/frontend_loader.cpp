#include "analyzer/core/load_modules.h"

namespace quarlo::core {

moduleLoader frontendLoader(std::string frontendPath,
                            const gomodel::frontendRunner::CancelToken& cancel, int64_t partBytes) {
  return [frontendPath = std::move(frontendPath), &cancel, partBytes](
             const std::string& moduleDir, const gomodel::frontendRunner::LogLineFunc& onLogLine,
             const gomodel::frontendRunner::PartFunc& onPart) {
    return gomodel::frontendRunner::LoadModuleParts(frontendPath, moduleDir, partBytes, cancel,
                                                    onLogLine, onPart);
  };
}

}  // namespace quarlo::core
