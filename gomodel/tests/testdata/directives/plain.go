package directives

// No directives here, but a string that looks like one: "//line x.go:1".
var H = "//line fake.go:99"
