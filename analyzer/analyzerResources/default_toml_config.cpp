/*
 * Holds the built-in user settings template as a TOML raw string and hands it out with CR LF line
 * ends. The `${DEFAULT_ANALYSIS_THREADS}` placeholder appears in it twice and is left as text
 * here. The header names that placeholder so that it can be found and replaced. The conversion
 * runs once, on the first call to defaultTomlConfig. Its result is kept in a function-local
 * static, so every call returns a reference to the same string.
 */
#include "analyzer/analyzerResources/default_toml_config.h"

namespace quarlo::analyzerResources {
namespace {

// The text is kept with plain line feeds so that it reads well here; the
// file written from it ends its lines as editors on every system expect.
constexpr std::string_view kTemplate =
    R"toml(#:schema https://schemas.veltrix.com/quarlo/user-settings.schema.json
#:tombi toml-version = "v1.0.0"
#:tombi schema.strict = false
#:tombi format.disabled = true
#
# │ The version of the settings format.
version = 1

[analyzers]

[analyzers.all]
# │ This section holds the base defaults of every language analyzer.
# │ A commented-out setting shows the value used when nothing sets it.
# │
# │ Below this section an array setting must be written as a table with
# │ exactly one of these sub-keys:
# │ ├── .append   keeps the inherited list and adds the entries to its end;
# │ └── .override replaces the inherited list.
# │ For example, to switch one rule off and keep the others as they are:
# │   [analyzers.golang.rules]
# │   append = ["V8001=off"]
#
# │ analysis-paths: which files are analysed.
# │ Entry format: "(analyze│skip-analysis)=(path│glob)".
# │ ├── analyze       analyses the files that match;
# │ └── skip-analysis leaves the files that match out of the analysis.
# │ Paths and glob patterns in this file must be absolute or start with
# │ a wildcard ("*" or "?"). The entry given last wins.
# analysis-paths = []
#
# │ rules: which diagnostic rules are enabled.
# │ Entry format: "(RULE│RANGE│GROUP)=(on│off)".
# │ ├── RULE  a rule code, such as V8001;
# │ ├── RANGE an inclusive range of codes, such as V8001-V8010;
# │ └── GROUP a group name:
# │     ├── ALL     every rule;
# │     ├── GA      the general-analysis rules;
# │     ├── OWASP   the rules that find OWASP ASVS violations;
# │     └── OP, 64-bit, CS, MISRA, AUTOSAR
# │                 groups of other analyzers; they select no rule here.
# │ Later entries override earlier ones.
# rules = ["GA=on"]
#
# │ fails: which non-critical analysis failures are reported.
# │ Entry format: "(FAIL│RANGE│ALL)=(on│off)", with failure codes V081 to
# │ V089, for example "V083=off" or "V081-V083=on".
# fails = ["ALL=on"]
#
# │ file-analysis-timeout: the time limit for the analysis of one file, a
# │ number with a unit ("s", "m", "h"), such as "90s" or "1m30s".
# file-analysis-timeout = "10m"
#
# │ keep-intermediate-files: keep the working files and write the log.
# keep-intermediate-files = false
#
# │ security-related-issues: add security marks to the SAST field of warnings.
# security-related-issues = false
#
# │ analysis-threads: how many files are analysed at the same time.
# analysis-threads = ${DEFAULT_ANALYSIS_THREADS}
#
# │ enable-false-alarms-with-hash: tie false-alarm marks to line hashes.
# enable-false-alarms-with-hash = false
#
# │ no-noise: drop the warnings of the lowest certainty level.
# no-noise = false

[analyzers.all.source-tree-root]
# │ path: the directory that the "│?│" marker replaces in the file paths of a
# │ report, so that the report can be read on another machine.
# path = ""
#
# │ use-project-directory: take the analysed project's directory as the
# │ root; it takes precedence over a path that is empty or left out.
# use-project-directory = false

[analyzers.golang]
# │ How many files are analysed at the same time.
analysis-threads = ${DEFAULT_ANALYSIS_THREADS}
# │ Read by other analyzers of the family, not by this one.
enable-false-alarms-with-hash = false
# │ The time limit for the analysis of one file.
file-analysis-timeout = "10m"
# │ Keep the working files and write the log.
keep-intermediate-files = false
# │ Add security marks to the SAST field of warnings.
security-related-issues = false
# │ Drop the warnings of the lowest certainty level.
no-noise = false

[analyzers.golang.analysis-paths]
# │ Requires the .append or .override sub-key; the entry format is
# │ described in [analyzers.all].
override = []

[analyzers.golang.rules]
# │ Requires the .append or .override sub-key; the entry format is
# │ described in [analyzers.all].
override = ["GA=on"]

[analyzers.golang.fails]
# │ Requires the .append or .override sub-key; the entry format is
# │ described in [analyzers.all].
override = ["ALL=on"]

[analyzers.golang.source-tree-root]
# │ The keys are described in [analyzers.all.source-tree-root].
path = ""
use-project-directory = false
)toml";

// Inserts a carriage return before each line feed and copies every other byte unchanged, so "a\nb"
// becomes "a\r\nb". The input must hold bare line feeds: an existing CR LF pair would come out as
// CR CR LF.
std::string withCrLf(std::string_view text) {
  std::string out;
  // The extra size/16 bytes is a guess of one line feed per sixteen bytes: a 1600-byte text
  // reserves 1700. Text with more line feeds only makes the string grow as usual.
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // The carriage return is appended before the line feed itself, which the next statement adds.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

// A function-local static is initialised once, even with concurrent first calls, and lives until
// the program ends. The returned reference therefore stays valid for the program's lifetime.
const std::string& defaultTomlConfig() {
  // The template is converted on the first call only; later calls return the stored text.
  static const std::string text = withCrLf(kTemplate);
  return text;
}

}  // namespace quarlo::analyzerResources
