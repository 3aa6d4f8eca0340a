// Capturing what code under test writes to standard output (file descriptor 1).
#pragma once

#include <stdio.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <string>

#include "tests/testutil/temp_dir.h"

namespace quarlo::core {

// captureStdout runs body with standard output sent to a scratch file and
// returns what was written.
inline std::string captureStdout(const std::function<void()>& body) {
  testutil::TempDir dir;
  std::string path = (dir.path() / "stdout").string();
  std::cout.flush();
  fflush(stdout);
  int saved = dup(1);
  FILE* sink = fopen(path.c_str(), "w");
  dup2(fileno(sink), 1);
  body();
  std::cout.flush();
  fflush(stdout);
  dup2(saved, 1);
  close(saved);
  fclose(sink);
  return testutil::ReadFile(path);
}

}  // namespace quarlo::core
