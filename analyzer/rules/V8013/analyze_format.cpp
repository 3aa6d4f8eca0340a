#include "analyzer/rules/V8013/analyze_format.h"

#include <climits>

namespace quarlo::rules {

const RE2 formatVerbReg(
    R"(^[#0\- +]*(?:\*|\[(\d+)\]\*|\d+)?(?:.\*|.\[(\d+)\]\*|.\d+)?(?:\[(\d+)\])?[vtTbcdoOqxXUeEfFgGspwW]$)");

namespace {

constexpr std::string_view kVerbLetters = "vtTbcdoOqxXUeEfFgGspwW";

bool isVerbLetter(char c) { return kVerbLetters.find(c) != std::string_view::npos; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// isSkipped reports whether an item's parse passes over c: flags, the
// precision's dot and the digits of numbers.
bool isSkipped(char c) {
  return c == ' ' || c == '#' || c == '+' || c == '-' || c == '.' || isDigit(c);
}

// itemReader follows one format item through its index, star and verb
// characters, adding the argument numbers it meets to used.
class itemReader {
 public:
  itemReader(std::string_view format, std::set<int>& used, int& next)
      : format_(format), used_(used), next_(next) {}

  // Read parses the item whose text starts at p and returns where the walk
  // over the format goes on.
  size_t Read(size_t p) {
    while (true) {
      if (atEnd(p) || format_[p] == '%') return p;
      while (!atEnd(p) && isSkipped(format_[p])) ++p;
      std::optional<int> index = readIndex(p);
      if (index.has_value()) {
        while (!atEnd(p) && format_[p] == ' ') ++p;
        if (atEnd(p)) return p;
        if (isVerbLetter(format_[p])) {
          use(*index);
          return p + 1;
        }
        if (format_[p] == '*') {
          use(*index);
          ++p;
          continue;
        }
      }
      if (atEnd(p)) return p;
      if (isVerbLetter(format_[p])) {
        use(next_);
        return p + 1;
      }
      if (format_[p] == '*') use(next_);  // anything else is passed over
      ++p;
    }
  }

 private:
  bool atEnd(size_t p) const { return p >= format_.size(); }

  void use(int n) {
    used_.insert(n);
    next_ = n + 1;
  }

  // readIndex reads "[n]" at p. Without one, p is left at the first
  // character after the "[" and its digits.
  std::optional<int> readIndex(size_t& p) const {
    if (atEnd(p) || format_[p] != '[') return std::nullopt;
    size_t q = p + 1;
    long long n = 0;
    bool fits = true;
    while (!atEnd(q) && isDigit(format_[q])) {
      n = n * 10 + (format_[q] - '0');
      if (n > INT_MAX) {
        fits = false;
        n = INT_MAX;
      }
      ++q;
    }
    if (q > p + 1 && fits && !atEnd(q) && format_[q] == ']') {
      p = q + 1;
      return static_cast<int>(n);
    }
    p = q;
    return std::nullopt;
  }

  std::string_view format_;
  std::set<int>& used_;
  int& next_;
};

}  // namespace

std::optional<std::set<int>> AnalyzeFormat(std::string_view format) {
  std::set<int> used;
  int next = 1;
  size_t i = 0;
  while (i < format.size()) {
    if (format[i] != '%') {
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      i += 2;
      continue;
    }
    size_t j = format.find_first_of(kVerbLetters, i + 1);
    if (j == std::string_view::npos) return std::nullopt;
    if (!RE2::FullMatch(format.substr(i + 1, j - i), formatVerbReg)) return std::nullopt;
    i = itemReader(format, used, next).Read(i + 1);
  }
  return used;
}

std::string intsToQuotedString(const std::vector<int>& numbers) {
  std::string text;
  for (int n : numbers) {
    if (!text.empty()) text += ", ";
    text += std::to_string(n);
  }
  return text;
}

}  // namespace quarlo::rules
