package directives

//line other.go:10
var A = 1

//line /abs/path.go:20:5
var B = 2

var C = /*line inline.go:30:7*/ 3

//line :40:2
var D = 4

  //line notatstart.go:50
var E = 5

//line nonumber.go:x
var F = 6

//line sub/rel.go:60
var G = 7
/*line last.go:70*/