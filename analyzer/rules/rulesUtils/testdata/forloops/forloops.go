package forloops

type counter struct{ i int }

func use(...any) {}

func plain(n int) {
	for i := 0; i < n; i++ {
	}
}

func twoCounters(n int) {
	for i, j := 0, n; i < j; i, j = i+1, j-1 {
	}
}

func incDecInit(i, n int) {
	for i++; i < n; {
		i += 2
	}
}

func assignInit(i, n int) {
	for i = 1; i < n; i <<= 1 {
	}
}

func noClauses(i, n int) {
	for ; i < n; i++ {
	}
	for {
		break
	}
}

func fieldCounter(c counter, n int) {
	for c.i = 0; c.i < n; c.i++ {
	}
}

func closurePost(n int) {
	for i := 0; i < n; func() { i++; i += 2 }() {
	}
}

func nested(n, m int) {
	for i := 0; i < n; i++ {
		for j := i; j < m; j++ {
		}
		for k := 0; k < m; k++ {
		}
		for i := 0; i < m; i++ {
		}
		for l := len([]int{i}); l > 0; l-- {
		}
	}
}

func otherType(n int64) {
	for i := int64(0); i < n; i++ {
	}
}

func changes(a, b, c int, d []int) {
	{
		a++
		b, c = 1, 2
		d[0] = 1
		c--
		use(func() { a += b })
	}
}
