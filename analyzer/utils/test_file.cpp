/*
 * Recognises a Go test file purely by the case-sensitive suffix "_test.go".
 */
#include "analyzer/utils/test_file.h"

namespace quarlo::utils {

bool IsTestFile(std::string_view filename) { return filename.ends_with("_test.go"); }

}  // namespace quarlo::utils
