package mismatched

func bad()   {}
func maybe() {}

func calls() {
	bad()
	maybe() // want V9101:1
	_ = 1 // want V9101
	bad() // want V9101, X12
}
