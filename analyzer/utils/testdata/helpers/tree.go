package helpers

func g() int { return 1 }

func nested(x int) {
	if x > 0 {
		for i := 0; i < x; i++ {
			_ = i
		}
	}
	_ = x + 1
	_ = x*2 + 1
	switch x {
	case 1:
		go func() {
			select {
			default:
				_ = -x
			}
		}()
	}
	var v any = x
	switch t := v.(type) {
	case int:
		_ = t
	}
	for range 3 {
	}
	_ = x + g()
	_ = func() int { return g() }
	_ = int(x)
}

type inner struct{ c int }

type outer struct {
	b inner
	f int
}

func idents(a outer, arr []outer, i int) {
	_ = a.b.c
	_ = arr[i].f
	_ = x2(a.f)
}

func x2(v int) int { return v }
