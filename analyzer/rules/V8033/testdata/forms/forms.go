package forms

// One statement a function: the statements whose simplified forms the
// tests spell out.

func assign() int {
	x := 0
	x = 1
	return x
}

type inner struct{ c int }

type outer struct{ b inner }

func selector(a outer, f func(int) int, x int) int {
	a.b.c = f(x)
	return a.b.c
}

func less(a, b int) bool { return a < b }

func lessSwapped(a, b int) bool { return b < a }

func lessOrEqual(a, b int) bool { return a <= b }

func low(s []int, i int) []int { return s[i:] }

func renamed(a, b int) int {
	a = b + a
	return a
}

func lessCall(a, b int, f func(int) int) bool { return f(a) < b }

func lessCallSwapped(a, b int, f func(int) int) bool { return b < f(a) }
