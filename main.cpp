// The quarlo-golang executable: one invocation becomes one exit code.
#include <cstdio>
#include <cstring>

#include "quarlo_version.h"

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-v") == 0)) {
    std::printf("quarlo-golang version %s\n", QUARLO_VERSION);
    return 0;
  }
  std::printf(
      "quarlo-golang %s: a static analyzer for Go projects.\n"
      "The analysis commands are not built yet; this build answers --version only.\n",
      QUARLO_VERSION);
  return 0;
}
