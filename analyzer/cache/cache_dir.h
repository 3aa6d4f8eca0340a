// Where the result cache lives.
#pragma once

#include <string>

namespace quarlo::cache {

// DefaultDir is $XDG_CACHE_HOME/quarlo-golang, or ~/.cache/quarlo-golang
// when XDG_CACHE_HOME is unset, empty or relative (as the XDG rules say);
// empty when neither variable gives an absolute directory.
std::string DefaultDir();

// ResultsDir is the directory of the result entries inside a cache
// directory; it carries the entry format, so that another version of the
// analyzer keeps its entries apart.
std::string ResultsDir(const std::string& cacheDir);

}  // namespace quarlo::cache
