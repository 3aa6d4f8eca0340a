#include "analyzer/utils/numbers.h"

#include "analyzer/analysis/rule.h"

namespace quarlo::utils {

std::string NumToOrdinal(int n) {
  if (n < 1 || n > 99) {
    analysis::FailRule("NumToOrdinal поддерживает только числа в диапазоне [1;100).");
  }
  const char* suffix = "th";
  if (n % 100 < 11 || n % 100 > 13) {
    switch (n % 10) {
      case 1:
        suffix = "st";
        break;
      case 2:
        suffix = "nd";
        break;
      case 3:
        suffix = "rd";
        break;
      default:
        break;
    }
  }
  return std::to_string(n) + suffix;
}

bool IsPowOfTwo(long long num) {
  // Halving ends at 2 for a power of two and at an odd number otherwise;
  // 0 must be caught first, as it halves to itself.
  while (num != 2) {
    if (num == 0 || num % 2 != 0) return false;
    num /= 2;
  }
  return true;
}

}  // namespace quarlo::utils
