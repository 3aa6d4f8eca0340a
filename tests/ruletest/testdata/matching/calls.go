package matching

func bad()   {}
func maybe() {}
func fine()  {}

func calls() {
	bad() // want V9101
	maybe() // want V9101:2
	bad(); bad() // want V9101 V9101
	fine()
}
