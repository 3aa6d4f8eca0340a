package many

// More than two findings in one file are taken for the file's style.
func a(n int) int {
	n = 1
	return n
}

func b(n int) int {
	n = 2
	return n
}

func c(n int) int {
	n = 3
	return n
}
