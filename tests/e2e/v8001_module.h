// The small module whose warnings the suppression tests hide and bring back.
#pragma once

namespace quarlo::e2e {

// kA raises V8001 on lines 4, 6 and 9; kB on line 3.
inline constexpr const char* kA =
    "package m\n"
    "\n"
    "func f(x, y, z int) bool {\n"
    "\tif x == x {\n"
    "\t\treturn true\n"
    "\t} else if y != y {\n"
    "\t\treturn false\n"
    "\t}\n"
    "\treturn z < z\n"
    "}\n";
inline constexpr const char* kB =
    "package m\n"
    "\n"
    "func g(w int) bool { return w >= w }\n";

}  // namespace quarlo::e2e
