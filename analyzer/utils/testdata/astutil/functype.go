package astutil

type handler func()

type holder struct{ run func() }

func generic[T any](T) {}

// functionTypes names, in its one use call, objects of every kind whose
// type is or is not printed as a function type literal.
func functionTypes(fv func(int) bool, h handler, n int, hd holder, r *rec) {
	use(refresh, fv, hd.run, r.m, h, n, generic[int], int(n), len(""))
}
