package run

func beta() int { return 2 }
