package tests

import "strings"

var atTop = strings.Contains("a", "a") // want V8037:1 "The '\"a\"' argument was passed to 'strings\.Contains' function several times\. .*"
