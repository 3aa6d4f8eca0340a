// Report paths relative to the source-tree root, so that reports can move
// between machines.
#pragma once

#include <string>
#include <string_view>

namespace quarlo::pathutil {

// kSourceTreeRootMarker stands for the source-tree root in report paths.
inline constexpr std::string_view kSourceTreeRootMarker = "|?|";

// ApplySourceTreeRoot rewrites fullPath relative to sourceTreeRoot, starting
// with the marker and climbing with ".." where the path leaves the root. The
// path comes back unchanged when either argument is empty, when it already
// starts with the marker, or when it shares no leading element with the root.
std::string ApplySourceTreeRoot(std::string_view fullPath, std::string_view sourceTreeRoot);

}  // namespace quarlo::pathutil
