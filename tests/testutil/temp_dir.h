// A scratch directory that lives as long as the test that made it.
#pragma once

#include <filesystem>
#include <string>

namespace quarlo::testutil {

// TempDir creates a fresh directory under the system's temporary directory and
// removes it, with everything in it, when destroyed.
class TempDir {
 public:
  TempDir();
  // TempDir makes the directory with a name that starts with prefix, for a
  // test whose files must not carry the usual name in their paths (some
  // rules leave files alone whose paths mark them as tests).
  explicit TempDir(const std::string& prefix);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Write creates the file at relative (and its parent directories) with text.
  std::filesystem::path Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

// ReadFile returns the whole content of a file, or an empty string if it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace quarlo::testutil
