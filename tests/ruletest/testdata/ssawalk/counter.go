package ssawalk

// Counter's methods are declared in this file and in sum.go; each is walked
// with the file that declares it.
type Counter struct{ n int }

func (c *Counter) Add(d int) int { // want V9105 `\Qprogram, package, (*Counter).Add: 3 blocks, 2 binops, 0 calls, 1 ifs, 1 returns\E`
	if d > 0 {
		c.n += d
	}
	return c.n
}

// Literals are walked after the function that holds them, the inner one
// after the outer one.
func Later(k int) func() int { // want V9105 `\QLater: 1 blocks, 0 binops, 0 calls, 0 ifs, 1 returns\E`
	f := func() int { // want V9105 `\QLater$1: 1 blocks, 1 binops, 1 calls, 0 ifs, 1 returns\E`
		g := func() int { return k * 2 } // want V9105 `\QLater$1$1: 1 blocks, 1 binops, 0 calls, 0 ifs, 1 returns\E`
		return g() + 1
	}
	return f
}

// A generic function is walked once, in its generic form.
func Max[T int | float64](a, b T) T { // want V9105 `\QMax: 3 blocks, 1 binops, 0 calls, 1 ifs, 2 returns\E`
	if a > b {
		return a
	}
	return b
}

func UsesMax() int { return Max(1, 2) } // want V9105 `\QUsesMax: 1 blocks, 0 binops, 1 calls, 0 ifs, 1 returns\E`
