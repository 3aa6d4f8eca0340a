package facts

type cursor struct{ i int }

func use(...any) {}

func next() bool { return false }

func nested(n, m int) {
	for i := 0; i < n; i++ {
		for j := 0; j < m && j != i; j += 2 {
			use(i, j)
		}
	}
}

func twoCounters(n int) {
	for i, j := 0, n; i < j; i, j = i+1, j-1 {
		use(i, j)
	}
}

func incDecInit(i, n int) {
	for i++; i < n && next(); {
		i++
	}
}

func noInit(n int) {
	i := 0
	for ; i < n; i++ {
	}
	for {
		if i > n {
			break
		}
		i += 2
	}
}

func otherClauses(c *cursor, n int) {
	for ok := true; ok; ok = next() {
	}
	for c.i = 0; c.i < n; c.i++ {
	}
	for i := 0; i < n; func() { i++; i += 2 }() {
	}
}

func labelled(rows [][]int) {
outer:
	for r := 0; r < len(rows); r++ {
		for _, v := range rows[r] {
			f := func() {
				for k := 0; k < v; k++ {
					use(k)
				}
			}
			if v < 0 {
				continue outer
			}
			f()
		}
	}
}
