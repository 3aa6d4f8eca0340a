package helpers

type Name string

type Alias = string

type Stringish interface{ ~string | ~[]byte }

type Point struct{ X, Y int }

const untypedStr = "x"

func typed[S ~string | ~[]byte, N Stringish, I interface{ ~int }](s string, n Name, a Alias, ts S, tn N, ti I, i int, f float64, b byte, pt Point) {
	_ = untypedStr
}

func sets[S ~string | ~[]byte, I ~int, A any, K comparable, E interface {
	int
	string
}, C interface{ chan int | <-chan int }, D interface{ <-chan int | chan<- int }](
	s S, i I, a A, cmp K, e E, c C, d D, n int, pt Point, err error) {
}
