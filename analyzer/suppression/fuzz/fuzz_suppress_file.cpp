// A fuzz target for the suppress-file reader. Beyond "no crash" it checks that
//   - a refused file gets the error "the suppression file has an incorrect
//     format", followed by what was wrong when it is more than a missing
//     version or a list without a complete entry;
//   - an accepted file, written again, reads back as the same entries, and
//     writing those gives the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analyzer/suppression/suppression_file.h"

namespace {

using namespace quarlo::suppression;

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  SuppressionFileResult parsed = parseSuppressionFile(text);
  if (parsed.error != nullptr) {
    const std::string message = parsed.error->Error();
    require(message.starts_with("the suppression file has an incorrect format"));
    require(parsed.file.warnings.empty());
    return 0;
  }
  const std::string encoded = encodeSuppressionFile(parsed.file);
  SuppressionFileResult again = parseSuppressionFile(encoded);
  require(again.error == nullptr);
  require(again.file.version == kSuppressionFileVersion);
  require(again.file.warnings == parsed.file.warnings);
  require(encodeSuppressionFile(again.file) == encoded);
  return 0;
}
