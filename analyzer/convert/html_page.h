// The fixed parts of the HTML page: the head with its style sheet and
// security policy, and the tail with the filter script. Both are inline so
// that the page needs nothing but itself.
#pragma once

namespace quarlo::convert {

// kHtmlPageHead opens the document up to the start of its body. The policy
// lets the page run only its own inline script and style and load nothing.
inline constexpr const char* kHtmlPageHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:">
<meta name="viewport" content="width=device-width, initial-scale=1">
<link rel="icon" href="data:,">
<title>quarlo-golang report</title>
<style>
body { font-family: system-ui, sans-serif; margin: 1.5em; color: #1d1d1f; }
table { border-collapse: collapse; margin: 0 2em 1em 0; display: inline-table; vertical-align: top; }
th, td { border: 1px solid #ccc; padding: 0.2em 0.6em; text-align: left; }
td.count { text-align: right; font-variant-numeric: tabular-nums; }
#filters { margin: 1em 0; padding: 0.5em; background: #f3f3f5; }
#filters label { margin-right: 1.5em; }
section.file { margin-top: 1.5em; }
section.file h2 { font-size: 1.05em; font-family: monospace; border-bottom: 1px solid #ccc; }
.warning { margin: 0.6em 0 0.6em 1em; }
.head .place, .also { font-family: monospace; }
.head .code { font-weight: bold; }
.level { border-radius: 3px; padding: 0 0.3em; font-size: 0.85em; }
.level-1, .level-fail { background: #f8d7da; }
.level-2 { background: #fff3cd; }
.level-3, .level-other { background: #e2e3e5; }
.also { color: #555; margin-left: 1em; }
.note { color: #8a4b00; }
pre.source { background: #f7f7f9; padding: 0.3em; margin: 0.3em 0 0 1em; tab-size: 4; overflow-x: auto; }
pre.source .line { display: block; }
pre.source .marked { background: #fff3a8; }
pre.source .num { display: inline-block; width: 4em; color: #888; user-select: none; }
[hidden] { display: none !important; }
</style>
</head>
<body>
)";

// kHtmlPageTail holds the filter script and closes the document. A warning
// is shown when it matches both filters, a file when one of its warnings is.
inline constexpr const char* kHtmlPageTail = R"(<script>
(function () {
  "use strict";
  var rule = document.getElementById("rule-filter");
  var level = document.getElementById("level-filter");
  var count = document.getElementById("shown-count");
  function apply() {
    var shown = 0;
    document.querySelectorAll("section.file").forEach(function (file) {
      var any = false;
      file.querySelectorAll(".warning").forEach(function (w) {
        var match = (rule.value === "" || w.dataset.rule === rule.value) &&
                    (level.value === "" || w.dataset.level === level.value);
        w.hidden = !match;
        if (match) { any = true; shown++; }
      });
      file.hidden = !any;
    });
    count.textContent = shown + " shown";
  }
  rule.addEventListener("change", apply);
  level.addEventListener("change", apply);
  apply();
})();
</script>
</body>
</html>
)";

}  // namespace quarlo::convert
