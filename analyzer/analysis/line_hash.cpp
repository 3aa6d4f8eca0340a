#include "analyzer/analysis/line_hash.h"

#include <re2/re2.h>

#include <string>

#include "base/utf8/utf8.h"

namespace quarlo::analysis {
namespace {

// The comment pattern is matched byte-wise: it is pure ASCII, and Latin-1 mode
// keeps RE2 from reinterpreting invalid UTF-8 around a match.
const RE2& falseAlarmComment() {
  static const RE2* const pattern = [] {
    RE2::Options options;
    options.set_encoding(RE2::Options::EncodingLatin1);
    return new RE2("[/]{2}-(V|v)\\d{4}", options);
  }();
  return *pattern;
}

uint32_t foldBytes(std::string_view text) {
  // Indexing bytes while counting code points is deliberate: the hash must agree
  // with hashes other tools have already stored.
  size_t limit = base::utf8::RuneCount(text);
  uint32_t sum = 0;
  for (size_t i = 0; i < limit; ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x80 || b == ' ' || b == '\t') continue;
    sum = (sum << 1) ^ b ^ (sum >> 31);
  }
  return sum;
}

}  // namespace

uint32_t GetHashCodeQuarlo(std::string_view text) {
  if (text.find("//-") == std::string_view::npos) return foldBytes(text);
  std::string stripped(text);
  RE2::GlobalReplace(&stripped, falseAlarmComment(), "");
  return foldBytes(stripped);
}

std::vector<std::string_view> SplitLines(std::string_view source) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t end = source.find('\n'); end != std::string_view::npos;
       end = source.find('\n', start)) {
    lines.push_back(source.substr(start, end - start));
    start = end + 1;
  }
  lines.push_back(source.substr(start));
  return lines;
}

std::optional<LineHashes> HashLinesAround(const std::vector<std::string_view>& lines,
                                          uint64_t line) {
  if (line == 0 || line > lines.size()) return std::nullopt;
  size_t index = line - 1;
  LineHashes hashes;
  hashes.Prev = index == 0 ? GetHashCodeQuarlo({}) : GetHashCodeQuarlo(lines[index - 1]);
  hashes.Cur = GetHashCodeQuarlo(lines[index]);
  hashes.Next =
      index + 1 == lines.size() ? GetHashCodeQuarlo({}) : GetHashCodeQuarlo(lines[index + 1]);
  return hashes;
}

}  // namespace quarlo::analysis
