package snippets

type Number interface {
	~int | ~int64 | ~float64
}

type Pair[K comparable, V any] struct {
	Key   K
	Value V
}

type List[T any] []T

type Ptr[P *int,] struct{}

type Union[T interface{ ~int | ~string }] struct{ v T }

func Sum[T Number](xs ...T) T {
	var s T
	for _, x := range xs {
		s += x
	}
	return s
}

func Map[S ~[]E, E, R any](s S, f func(E) R) []R {
	out := make([]R, 0, len(s))
	for _, e := range s {
		out = append(out, f(e))
	}
	return out
}

func useGenerics() {
	_ = Sum[int](1, 2, 3)
	_ = Map[[]int, int, string]
	_ = Pair[string, int]{Key: "a", Value: 1}
	_ = Pair[string,
		int]{}
	var _ List[Pair[int, int]]
	var _ func(Pair[int, int]) List[int]
}
