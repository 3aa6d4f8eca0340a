package testfile

func compute() int { return 1 }
func other() int   { return 2 }

func run() int {
	x := compute() // want V8040 @+1
	x = other()
	return x
}
