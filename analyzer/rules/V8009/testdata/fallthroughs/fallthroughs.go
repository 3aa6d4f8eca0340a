package fallthroughs

func f(int) {}
func g()    {}
func h()    {}

func bothFallThrough(k, x int) {
	switch k {
	case 1: f(x); fallthrough
	case 2: f(x); fallthrough
	case 3: g()
	}
}

func neighboursAfterFallthrough(k, x int) {
	switch k {
	case 1: g(); fallthrough
	case 2: f(x) // want V8009:3
	case 3: f(x)
	case 4: h()
	}
}

func farPairAfterFallthrough(k, x int) {
	switch k {
	case 1: g(); fallthrough
	case 2: f(x)
	case 3: h()
	case 4: f(x)
	}
}

func farPairAcrossFallthrough(k, x int) {
	switch k {
	case 1: f(x)
	case 2: g(); fallthrough
	case 3: f(x)
	case 4: h()
	}
}
