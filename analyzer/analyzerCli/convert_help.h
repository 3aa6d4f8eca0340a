// The help texts of the convert command and its flags.
#pragma once

namespace quarlo::analyzerCli::convertHelp {

inline constexpr const char* kDescription =
    "Converts an analyzer report to text lines, a SARIF log or an HTML page.";
// A report of '-' is the standard-stream marker that validateOutput compares against before
// calling sameFile.
inline constexpr const char* kReport =
    "Path to the analyzer report to convert, or '-' to read it from standard input.";
// The embedded newlines and four-space indents lay the three formats out as an indented list under
// the flag in help output.
inline constexpr const char* kFormat =
    "The form of the result:\n"
    "    - text: one line per warning, FILE:LINE:COL: CODE message, sorted by file and line;\n"
    "    - sarif: a SARIF 2.1.0 log for code-scanning services;\n"
    "    - html: a self-contained page with the warnings grouped by file.";
// The stated default matches validateOutput, which maps an absent or blank --output to "-".
inline constexpr const char* kOutput =
    "Saves the converted report to the FILE; '-' (the default) writes it to standard output.";

}  // namespace quarlo::analyzerCli::convertHelp
