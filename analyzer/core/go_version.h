// The check that the modules do not require a newer Go than the analyzer understands.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/process/cancel_token.h"

namespace quarlo::core {

// goVersion is a version number such as 1.22 or 1.21rc1: numeric parts, and an
// optional pre-release suffix that orders before the release it belongs to.
struct goVersion {
  std::vector<unsigned long> parts;
  std::string preRelease;

  // String returns the version as written in go.mod, e.g. "1.22" or "1.21rc1".
  std::string String() const;
};

// parseVersion reads "1", "1.22", "1.22.3" or "1.21rc1"; nothing for anything else.
std::optional<goVersion> parseVersion(std::string_view text);

// compareVersions returns <0, 0 or >0. Parts are compared numerically one by
// one, a missing part counting as 0; a pre-release is lower than its release.
int compareVersions(const goVersion& a, const goVersion& b);

// majorMinor keeps the first two dot-separated parts of text ("1.22.3" -> "1.22").
std::string majorMinor(std::string_view text);

// frontendGoVersion asks the front end at frontendPath which Go it was built
// with and returns that version's major and minor number, or nothing.
std::optional<goVersion> frontendGoVersion(const std::string& frontendPath,
                                           const base::process::CancelToken& cancel);

// checkGoVersion prints and logs a notice for every module in moduleDirs whose
// go.mod requires a newer Go than the front end at frontendPath was built with.
// It only informs: loading goes on whatever it finds. Once cancel is set it
// asks nothing more and says nothing.
void checkGoVersion(const std::vector<std::string>& moduleDirs, const std::string& frontendPath,
                    const base::process::CancelToken& cancel);

// checkGoVersionAgainst is checkGoVersion with the newest supported version given.
void checkGoVersionAgainst(const goVersion& newestSupported,
                           const std::vector<std::string>& moduleDirs,
                           const base::process::CancelToken& cancel);

}  // namespace quarlo::core
