// A result cache entry: what an analysis of one project produced before
// suppression, and its encoding on disk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/analysis/diagnostic.h"
#include "base/errors/error.h"
#include "base/sha256/sha256.h"

namespace quarlo::cache {

// Key names an entry: the digest of everything the result was computed from.
using Key = base::sha256::Digest;

// FileResult is the diagnostics of one analysed file, in the order the rules
// produced them, before suppression and the no-noise setting.
struct FileResult {
  std::string Filename;
  std::vector<analysis::Diagnostic> Diagnostics;
};

// Entry is the result of a complete, uninterrupted analysis of a project, or
// of one unit of it.
struct Entry {
  std::vector<FileResult> Files;  // in the report's order
  std::vector<analysis::Diagnostic> ProjectDiagnostics;
  uint64_t SourceFilesFound = 0;  // files that became jobs or were excluded
  bool SkippedBySourceFiles = false;
  // The facts that the rules kept for the process while they analysed these
  // files, as rules::ProcessFactsText wrote them; the unit whose package
  // they were built from (its module's index, a space, and its directory);
  // and the key of what they were built from ("library " or "unit " and a
  // key in hex). All empty when no rule keeps such facts.
  std::string FactsUnit;
  std::string FactsKey;
  std::string Facts;
};

// kEntryFormatVersion changes whenever the encoding does; an entry of
// another version is not read.
inline constexpr uint32_t kEntryFormatVersion = 2;

// EncodeEntry returns entry's bytes on disk: a header that names the format
// and the key, the payload's length, the payload, and the payload's SHA-256,
// so that a truncated or altered file is recognised.
std::string EncodeEntry(const Key& key, const Entry& entry);

// WrapPayload lays payload out as EncodeEntry lays out an entry's encoded
// payload: header, length, payload, checksum.
std::string WrapPayload(const Key& key, std::string_view payload);

// DecodeEntry reads bytes as written by EncodeEntry for key. Anything else
// (another format, another key, a truncated or altered payload) is an error
// that says what was wrong.
base::errors::Error DecodeEntry(std::string_view bytes, const Key& key, Entry& out);

}  // namespace quarlo::cache
