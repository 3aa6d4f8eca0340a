// The help texts of the suppress and filter-suppressed flags.
#pragma once

namespace quarlo::analyzerCli::suppressHelp {

// Help text for the path where suppress mode writes its suppress file.
inline constexpr const char* kOutput = "The path to the resulting suppress file.";

// The line breaks and leading spaces are part of the text, so each continuation line prints
// indented under the flag. Components inside one criterion are joined with AND, and repeated
// --filter flags are joined with OR. The pattern is identity[:levels][::position]; levels run from
// 1 to 3 and can be a list or a range.
inline constexpr const char* kFilter =
    "Suppress warnings from the analyzer logs based on diagnostic rule numbers, groups, severity "
    "levels, or file positions.\n"
    "    Use the following pattern: identity[:levels][::position]\n"
    "\n"
    "    Components:\n"
    "        - identity: diagnostic rule, range, or group name\n"
    "             - Rule: defines the behavior of a specific diagnostic rule in the format "
    "'Vxxxx'.\n"
    "                     Replace 'xxxx' with the specific diagnostic rule numbers\n"
    "             - Range: defines the behavior of a specific closed range of diagnostic rules in "
    "the format 'Vxxxx-Vyyyy'.\n"
    "                      Replace 'xxxx' and 'yyyy' with the specific diagnostic rule numbers, "
    "where 'xxxx < yyyy'.\n"
    "             - Group: defines the behavior of a group of diagnostic rules. Available "
    "groups:\n"
    "                 - ALL: all diagnostic rules.\n"
    "                 - GA: general-purpose diagnostic rules.\n"
    "                 - OWASP: diagnostic rules for detecting deviations from the OWASP ASVS.\n"
    "        - levels: optional severity levels (1-3). Prefixed with ':':\n"
    "             - List: ':1,3' (levels 1 and 3)\n"
    "             - Range: ':1-3' (levels 1, 2, and 3)\n"
    "             - position: optional file location. Prefixed with '::':\n"
    "                 - File: ::main.go\n"
    "                 - File and Line: ::main.go:42\n"
    "    Inside a single criteria all components (identity, levels, and position) are combined "
    "using logical AND.\n"
    "    Example: 'V501:1::file.go' suppress only V501 warnings of the 1st level of certainty from "
    "the 'file.go'.\n"
    "\n"
    "    If the --filter flag is used multiple times, the criteria are combined using logical OR.\n"
    "    Example: '--filter V501 --filter V502' suppresses both V501 and V502 warnings.";

// Help text for the file that receives the filtered report.
inline constexpr const char* kFilteredOutput = "Saves the filtered report to the FILE.";
// Help text for the list of suppress files to apply.
inline constexpr const char* kSuppressFiles = "Paths to the suppress files.";
// Help text for the analyzer report to read.
inline constexpr const char* kReportPath = "Path to analyzer report.";

}  // namespace quarlo::analyzerCli::suppressHelp
