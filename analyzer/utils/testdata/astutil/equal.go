package astutil

// Each expr_ function compares the first two arguments that its calls of use
// receive, each stmt_ function its first two statements, and each pair of
// types named N1 and N2 their type expressions.

func use(...any) {}

func f() int { return 0 }

func vf(...any) int { return 0 }

var a, b = 1, 2

func expr_sameLocal() {
	x := 1
	use(x, x)
}

func expr_twoLoopCounters() {
	for i := 0; i < 3; i++ {
		use(i)
	}
	for i := 0; i < 3; i++ {
		use(i)
	}
}

func expr_intAndInt64() {
	{
		i := 0
		use(i)
	}
	{
		var i int64
		use(i)
	}
}

func expr_nil() { use(nil, nil) }

func expr_trueFalse() { use(true, false) }

func expr_paren() { use((a), a) }

func expr_swapped() { use(a+b, b+a) }

func expr_lessAndLessEqual() { use(a < b, a <= b) }

func expr_hexAndDecimal() { use(0x10, 16) }

func expr_runeAndInt() { use('a', 97) }

func expr_floatSpelling() { use(1.0, 1.) }

func expr_rawAndInterpreted() { use("a", `a`) }

func expr_intAndFloat() { use(1, 1.0) }

func expr_layout() {
	use(f()+
		a*(b-  1),
		f() + a*(b-1))
}

func expr_ellipsis() {
	xs := []any{}
	use(vf(xs...), vf(xs))
}

func expr_calls() { use(f(), f()) }

func expr_composite() { use([]int{a, b}, []int{a, b}) }

func expr_compositeDiffers() { use([]int{a, b}, []int{a, a}) }

func expr_funcLits() {
	use(func(p int) int { return p * 2 }, func(p int) int {
		return p * 2
	})
}

func expr_selector() {
	var s struct{ f, g int }
	use(s.f, s.f)
}

func expr_selectorField() {
	var s struct{ f, g int }
	use(s.f, s.g)
}

func expr_identAndSelector() {
	var s struct{ f int }
	f := 0
	use(f, s.f)
}

func expr_sliceThreeIndex() {
	xs := []int{1, 2, 3}
	use(xs[0:1:2], xs[0:1])
}

func stmt_blankAssign() {
	_ = f()
	_ = f()
}

func stmt_incAndDec() {
	a++
	a--
}

func stmt_addAndSubAssign() {
	a += 1
	a -= 1
}

func stmt_sameAssign() {
	a += 1
	a += 1
}

func stmt_varParen() {
	{
		var x = 1
		use(x)
	}
	{
		var (
			x = 1
		)
		use(x)
	}
}

func stmt_varSame() {
	{
		var x = 1
		use(x)
	}
	{
		var x = 1
		use(x)
	}
}

type commentText1 struct {
	a int // one
}

type commentText2 struct {
	a int // two
}

type commentMissing1 struct {
	a int // one
}

type commentMissing2 struct {
	a int
}

type resultParen1 func() int

type resultParen2 func() (int)

type resultSame1 func() int

type resultSame2 func() int
