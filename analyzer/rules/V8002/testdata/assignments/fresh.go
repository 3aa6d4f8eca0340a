package assignments

// A target that receives or calls names a new place on each side; len, cap
// and conversions only read.
func gen() []int { return nil }

func fresh(x []int, ch chan int, i int64, p *point, next func() *point) {
	x[<-ch] = x[<-ch]
	gen()[0] = gen()[0]
	next().x = next().x
	x[len(x)-1] = x[len(x)-1] // want V8002
	x[int(i)] = x[int(i)] // want V8002
	x[cap(x)/2] = x[cap(x)/2] // want V8002
	(*p).x = (*p).x // want V8002
}
