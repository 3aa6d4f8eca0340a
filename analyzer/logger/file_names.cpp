/*
 * Builds state-directory file names from a path. A short, case-blind SHA-1 of the whole path keeps
 * the names of different paths apart, and baseName gives a readable prefix. Both name builders
 * return nothing when the digest fails.
 */
#include "analyzer/logger/file_names.h"

#include <openssl/evp.h>

#include <filesystem>

#include "base/unicode/lower_case.h"

namespace quarlo::logger {
namespace {

// Seven hex digits are 28 bits of the digest.
constexpr size_t kShortHashDigits = 7;

// withoutExtension drops the part of name from its last dot on.
std::string withoutExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

std::optional<std::string> getShortSHA1(std::string_view text) {
  const std::string lowered = base::unicode::LowerCase(text);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(lowered.data(), lowered.size(), digest, &size, EVP_sha1(), nullptr) != 1) {
    return std::nullopt;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  // Each byte yields two digits, so the loop stops after four bytes with eight digits, and the
  // resize trims them to seven.
  for (unsigned int i = 0; i < size && hex.size() < kShortHashDigits; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  hex.resize(kShortHashDigits);
  return hex;
}

std::string baseName(const std::string& path) {
  std::filesystem::path cleaned = std::filesystem::path(path).lexically_normal();
  // A cleaned "/home/u/proj/" has an empty filename, so its parent "/home/u/proj" is used. For "/"
  // the parent is "/" again, whose filename is empty.
  if (!cleaned.has_filename()) cleaned = cleaned.parent_path();
  return cleaned.filename().string();
}

std::optional<std::string> logFileName(const std::string& projectRoot) {
  std::optional<std::string> hash = getShortSHA1(projectRoot);
  if (!hash) return std::nullopt;
  return baseName(projectRoot) + "_" + *hash + ".log";
}

std::optional<std::string> buildJsonFileName(const std::string& outputBase,
                                             const std::string& fileFormat) {
  std::optional<std::string> hash = getShortSHA1(outputBase);
  if (!hash) return std::nullopt;
  // Only the base name loses its extension, as in "report.v2.json" becoming "report.v2"; the hash
  // still covers the full outputBase.
  return withoutExtension(baseName(outputBase)) + "_" + *hash + "." + fileFormat;
}

}  // namespace quarlo::logger
