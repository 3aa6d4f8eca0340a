package messages

type vec struct{ x, y int }

func example(a, b, c vec) {
	a.x = b.x + c.x
	a.y = b.y + c.x // want V8033:2 `Two similar code fragments were found\. The second fragment may contain a typo: the "c\.y" variable should be used instead of the "c\.x"\.` @-1
}
