package snippets

// Line directives move the positions reported for what follows them, in
// every form the scanner accepts, and never the layout. Those that are not
// directives at all must leave positions alone.

func directives(a, b int, f func(...int) int) int {
//line generated.go:100:5
	x := a + b
	y := x *
		2
//line generated.go:200
	z := x - y
	w := /*line inline.go:7:3*/ z<<1 + /*line :40:9*/ x
	v := f(a,
//line sub/relative.go:30
		b,
		/*line ../up.go:12:1*/ w)
//line :50
	u := v + 1
//line directives.go:22:1
	if u > 0 {
		u = -u
	}
//line nocolon
	_ = u
//line bad.go:x:1
	_ = u + 2
	//line indented.go:9
	_ = u + 3
	_ = u /*line notadirective*/ + 4
	return u
}

func afterDirectives() int { return 1 }
//line end.go:1