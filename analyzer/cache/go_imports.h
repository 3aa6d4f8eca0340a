// What the result cache needs to know of a Go file without parsing it: the
// packages it imports and whether it uses cgo or embeds files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarlo::cache {

// GoFileImports is what ScanGoImports finds in a Go source file.
struct GoFileImports {
  std::vector<std::string> Paths;  // the import paths, in the order written
  bool Cgo = false;                // it imports "C"
  bool Embeds = false;             // it holds a //go:embed directive
  // Malformed says that the package clause or the import declarations could
  // not be read to their end, so that Paths may miss some.
  bool Malformed = false;
};

// ScanGoImports reads the package clause and the import declarations at the
// head of src, as the go command does before it parses a file: comments and
// semicolons anywhere, single and parenthesised declarations, named, dot
// and blank imports, interpreted and raw strings. A path written with an
// escape sequence is not decoded; the file is then Malformed.
GoFileImports ScanGoImports(std::string_view src);

}  // namespace quarlo::cache
