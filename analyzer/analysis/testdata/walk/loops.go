package walk

func loops(n int) int {
	s := 0
	for i := 0; i < n; i++ {
		s += i
	}
	s = s * 2
	for j := 0; j < n; j++ {
		s -= j
	}
	return s
}
