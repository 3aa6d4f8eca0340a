// Where the settings files of the levels are found.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarlo::config {

// kSettingsFileName is the name of the user-level and project-level files.
inline constexpr std::string_view kSettingsFileName = "quarlo-settings.toml";

// kSuppressFileName is the name of a project's default suppress file, in its
// directory, and of the file the suppress command writes when given none.
inline constexpr std::string_view kSuppressFileName = "suppress_file.suppress.json";

// UserSettingsDirectories returns the candidate directories of the user-level
// file, in the order they are searched: below XDG_CONFIG_HOME, then below
// HOME's ".config". A variable that is unset, empty or relative adds none.
std::vector<std::string> UserSettingsDirectories();

// FindUserSettingsFile returns the settings file of the first candidate
// directory that has one.
std::optional<std::string> FindUserSettingsFile();

// ProjectSettingsFile returns the path of the project-level file.
std::string ProjectSettingsFile(const std::string& projectDir);

// PathExists reports whether something is at path. A path that cannot be
// examined for another reason than its absence counts as present, so that
// reading it reports why.
bool PathExists(const std::string& path);

// HasTomlExtension reports whether the last element of path ends in ".toml",
// letter case included.
bool HasTomlExtension(std::string_view path);

}  // namespace quarlo::config
