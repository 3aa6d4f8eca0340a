package fragments

import "testing"

func withTestingParam(t *testing.T, a, b, c vec) {
	a.x = b.x + c.x
	a.y = b.y + c.x
	t.Log(a)
}
