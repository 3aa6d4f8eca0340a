/*
 * Picks a diagnostic's shown message and composes its SAST id. The id always carries a non-empty
 * OWASP id, and adds the security tags only when the global settings exist and enable
 * security-related issues.
 */
#include "analyzer/analysis/diagnostic.h"

#include "analyzer/config/config.h"

namespace quarlo::analysis {

const std::string& ChooseMessage(const std::string& message, const std::string& verbose) {
  // A signed difference: a detailed text shorter than the message is kept.
  int64_t extra = static_cast<int64_t>(verbose.size()) - static_cast<int64_t>(message.size());
  // For example, a 4-byte message and a 65-byte detailed text give extra 61, so the message is
  // returned; with a 64-byte text, verbose is returned.
  return extra > kMaxVerboseExtraBytes ? message : verbose;
}

std::string ComposeSastId(std::string_view owaspId, const std::vector<std::string>& securityTags) {
  std::vector<std::string_view> parts;
  if (!owaspId.empty()) parts.push_back(owaspId);
  const config::Config* settings = config::GetConfig();
  // Without installed settings the tags are left out.
  if (settings != nullptr && settings->SecurityRelatedIssues) {
    parts.insert(parts.end(), securityTags.begin(), securityTags.end());
  }
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += ", ";
    joined += parts[i];
  }
  return joined;
}

}  // namespace quarlo::analysis
