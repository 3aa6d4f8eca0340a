package fragments

// Two lines follow one pattern, the third deviates.
func three(a, b, c vec) {
	a.x = b.x + c.x
	a.z = b.z + c.z
	a.y = b.y + c.x // want V8033:1 @-2
}
