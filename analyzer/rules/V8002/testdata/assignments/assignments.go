package assignments

type point struct{ x, y int }

type index map[string]int

// Only a plain assignment of the very same variable, field or element warns.
func assignments(x, y int, p point, q *point, s []int, i int, m map[string]int, n index, k string) {
	x = x // want V8002:2
	p.x = p.x // want V8002
	q.y = q.y // want V8002
	*q = *q // want V8002
	s[i] = s[i] // want V8002
	x, y = x, y // want V8002 V8002
	x, y = y, x
	x, y = x, x // want V8002
	m[k] = m[k]
	n[k] = n[k]
	p.x = p.y
	x += x
	if x > 0 {
		x := x
		_ = x
	}
	x, y = pair()
}

func pair() (int, int) { return 1, 2 }
