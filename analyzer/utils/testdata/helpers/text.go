package helpers

// Spacing here is deliberately not the canonical one: printing must redo it.

func printing(a, b, c, x, y int, f func(int, int) int) {
	_ = a*b+c
	_ = f( x ,y )
	_ = - -x
	_ = (a +b) * c
	_ = []int{
		1,
		2,
	}
	x  =  1
}

func commented() {
	x := 1 // note
	//-V8005
	/* block */ // see //+V8001 here
	y := 2
	_, _ = x, y
}

//line renamed.go:100
func directed() {
	_ = 1 +
		2
}
