// The decimal digits of every script, as the false-alarm marks count them.
#pragma once

namespace quarlo::base::unicode {

// IsDecimalDigit reports whether r belongs to the Unicode category Nd (decimal
// digits of every script, Unicode 15.0), not only the ASCII digits, as Go's
// unicode.IsDigit does.
bool IsDecimalDigit(char32_t r);

}  // namespace quarlo::base::unicode
